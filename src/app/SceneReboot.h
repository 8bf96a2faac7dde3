#pragma once
// A replay watched from the menus plays in a scene built anew, as a cold start
// would build it, so it plays exactly as `--replay` plays the record; the way
// back builds the scene once more. What the process was given on its command
// line and has counted so far (the settings, finished runs, the clock, the run
// series) carries over; everything else starts fresh.

#include <string>

/// Builds the scene anew, led to GameSession::rebootTarget (with the record of
/// GameSession::rebootRecord when that is a replay). False, with the reason, when
/// the record cannot be played: the scene is then built for the way back.
bool RebootScene(std::string* error);
