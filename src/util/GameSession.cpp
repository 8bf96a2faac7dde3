/*
 * Holds session-wide settings and a count of finished runs as statics. Reset repeats the starting
 * values given here, so a changed default must be changed in both places.
 */
#include "util/GameSession.h"

bool GameSession::headless = false;
bool GameSession::autoplay = false;
int64_t GameSession::maxRuns = -1;
std::string GameSession::newsfeedUrl;
bool GameSession::fixedSeed = false;
int64_t GameSession::runsFinished = 0;

void GameSession::Reset() {
    headless = false;
    autoplay = false;
    maxRuns = -1;
    newsfeedUrl.clear();
    fixedSeed = false;
    runsFinished = 0;
}
