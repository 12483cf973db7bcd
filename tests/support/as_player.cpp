#include "as_player.h"

#include <grp.h>
#include <unistd.h>

AsPlayer::AsPlayer() {
    if (geteuid() != 0)
        return;
    groups_.resize(size_t(getgroups(0, nullptr)));
    getgroups(int(groups_.size()), groups_.data());
    // The saved ids stay root's, so that the destructor may take them back.
    ok_ = setgroups(0, nullptr) == 0 && setresgid(kNoGroup, kNoGroup, 0) == 0 &&
          setresuid(kNobody, kNobody, 0) == 0;
    dropped_ = true;
}

AsPlayer::~AsPlayer() {
    if (!dropped_)
        return;
    if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0 ||
        setgroups(groups_.size(), groups_.data()) != 0)
        _exit(70); // a test process that cannot be root again would go on wrongly
}
