// Usage: zx_profilesaver SAVE_DIR
//
// Loads (or creates) the profile in SAVE_DIR like the game does, writes one
// byte "R" to standard output once it is about to save, then saves the two
// profiles of SavePair.h in turn until it is killed.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "platform/Scene.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"
#include "profilesaver/SavePair.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_profilesaver SAVE_DIR\n");
        return 2;
    }
    // The loop never ends by itself: go down with the test that started us.
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        return 1;
    }
    std::string error;
    if (!zx::Storage::SetSaveDir(argv[1], &error)) {
        std::fprintf(stderr, "zx_profilesaver: %s\n", error.c_str());
        return 1;
    }
    ProfileManager* profile =
        zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
    const ProfileDefs::Data first = zxsaver::MakeProfile(false);
    const ProfileDefs::Data second = zxsaver::MakeProfile(true);
    if (::write(STDOUT_FILENO, "R", 1) != 1) {
        return 1;
    }
    for (bool useSecond = true;; useSecond = !useSecond) {
        profile->data = useSecond ? second : first;
        if (!profile->SaveData()) {
            return 1;
        }
    }
}
