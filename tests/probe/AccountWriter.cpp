// Remembers one account after another until it is killed: "pupil-1", "pupil-2" and so on, each padded to the size
// given as the argument so that a write takes a while. It prints each number before the account is stored.
#include <cstdio>

#include "platform/core/Application.h"
#include "shell/records/AccountStore.h"

using namespace melvix;

int main(int argc, char** argv) {
    const Application application(Application::Screen::None);
    const int padding = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int number = 1;; ++number) {
        std::printf("%d\n", number);
        std::fflush(stdout);
        shell::AccountStore::remember({QString("pupil-%1-").arg(number) + QString(padding, u'x'), {}});
    }
}
