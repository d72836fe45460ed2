#include <cstdio>

int main()
{
    std::puts("Tarnwick: start scene loaded (headless)");
    return 0;
}
