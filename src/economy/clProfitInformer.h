#pragma once
// Floating profit labels over the craft; a quiet stand-in until the HUD's joins.

#include <string>

class clProfitInformer {
public:
    static void TryInform(const std::string& txt, int grade) {
        (void)txt;
        (void)grade;
    }
};
