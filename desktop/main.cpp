#include <string>
#include <vector>

#include "desktop/host.h"

int main(int argc, char** argv) {
    return desktop::runCandy(std::vector<std::string>(argv + 1, argv + argc));
}
