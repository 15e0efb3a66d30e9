#include <cstdio>

int main()
{
    std::puts("client: no start scene yet");
    return 0;
}
