// sfxgen OUTPUT_DIR: synthesises the game's sound effects and music loops
// into OUTPUT_DIR/Sounds and OUTPUT_DIR/Musics.

#include <cstdio>
#include <string>

#include "SfxGen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR\n");
        return 2;
    }
    std::string error;
    if (!sfxgen::Generate(argv[1], &error)) {
        std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
