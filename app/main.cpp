// kv210control: entry point.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kv210control 0.1.0");
            return 0;
        }
    }
    std::puts("kv210control: the start dialog is not built yet.");
    return 0;
}
