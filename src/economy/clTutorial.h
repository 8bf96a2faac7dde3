#pragma once
// The first-run tutorial; a quiet stand-in until the HUD's joins.

class clTutorial {
public:
    static void HideAndDestroy() {}
};
