// zxsim: the balance simulator. Plays a series of runs with the game's
// autoplay driver in a child process and pictures how the economy grows.
//
//   zxsim --runs N --seed S --skill X --out DIR [--game PATH] [--max-frames N]
//   zxsim --from series.csv --out DIR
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
    return zxsim::Simulate(o, std::cout, std::cerr);
}
