#include <cstdio>
int main() { std::puts("Vaultry"); return 0; }
