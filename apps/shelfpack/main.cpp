#include <cstdio>

int main() {
    std::puts("ShelfPack: the game scene is still to come.");
    return 0;
}
