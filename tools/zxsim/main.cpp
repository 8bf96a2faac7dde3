// zxsim: the balance simulator. Plays a series of runs with the game's
// autoplay driver in a child process and pictures how the economy grows.
//
//   zxsim --runs N --seed S --skill X --out DIR [--game PATH] [--max-frames N]
//   zxsim --from series.csv --out DIR
//   zxsim --sweep TRACK [--levels L,L,...] [--start A,D,B,O] [--runs N] --seed S --out DIR
//
// A sweep plays N runs at each level of one track (attack, defense, abduction,
// offline) from a fixed profile whose other tracks stand at --start, one run a
// process, so nothing is bought in between; its tables read by that level.
//
// DIR receives series.csv, report.json, game.log and the save folder of the
// game, and the pictures table.md and progression.svg. A simulation starts
// from a new profile: DIR/save and the files of an earlier one are replaced.

#include <CLI/CLI.hpp>

#include <iostream>

#include "Simulate.h"

int main(int argc, char** argv) {
    zxsim::SimOptions o;
    std::string from;
    CLI::App app{"zxsim: plays Zantorix runs with the autoplay driver and pictures the economy."};
    auto* runs = app.add_option("--runs", o.runs, "runs to play")->check(CLI::PositiveNumber);
    auto* seed = app.add_option("--seed", o.seed, "seed of the game's generator")
                     ->check(CLI::NonNegativeNumber);
    auto* skill =
        app.add_option("--skill", o.skill, "skill of the autoplay driver, 0 (clumsy) to 1 (sharp)")
            ->check(CLI::Range(0.0, 1.0));
    auto* game = app.add_option("--game", o.game, "the game's executable");
    auto* frames = app.add_option("--max-frames", o.maxFrames,
                                  "stop the game after N frames even if runs are missing "
                                  "(default: 5 minutes of play per run)")
                       ->check(CLI::PositiveNumber);
    auto* fromOpt = app.add_option("--from", from, "picture this series instead of playing");
    zxsim::SweepOptions sweep;
    sweep.levels = zxsim::DefaultSweepLevels();
    auto* sweepOpt = app.add_option("--sweep", sweep.track,
                                    "play runs at each level of this track: attack, defense, "
                                    "abduction or offline")
                         ->check(CLI::IsMember({"attack", "defense", "abduction", "offline"}));
    auto* levels = app.add_option("--levels", sweep.levels, "the levels of a sweep (from 0)")
                       ->delimiter(',')
                       ->check(CLI::Range(0, 199))
                       ->needs(sweepOpt);
    auto* start = app.add_option("--start", sweep.start,
                                 "the four track levels of a sweep's profile: attack, defense, "
                                 "abduction, offline")
                      ->delimiter(',')
                      ->expected(4)
                      ->check(CLI::Range(0, 199))
                      ->needs(sweepOpt);
    sweepOpt->excludes(fromOpt)->excludes(frames);
    (void)levels;
    (void)start;
    app.add_option("--out", o.out, "output folder")->required();
    fromOpt->excludes(runs)->excludes(seed)->excludes(skill)->excludes(game)->excludes(frames);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (!from.empty()) {
        return zxsim::PlotExisting(from, o.out, std::cout, std::cerr);
    }
    if (!sweep.track.empty()) {
        sweep.runsPerLevel = runs->count() > 0 ? o.runs : 10;
        sweep.seed = o.seed;
        sweep.skill = o.skill;
        sweep.out = o.out;
        sweep.game = o.game;
        return zxsim::Sweep(sweep, std::cout, std::cerr);
    }
    return zxsim::Simulate(o, std::cout, std::cerr);
}
