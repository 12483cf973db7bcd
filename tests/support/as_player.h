// Tests of what a player may not write. Root may write anything, so a test run as root does the
// part that must be refused as user `nobody`, and goes back to root afterwards.
#pragma once

#include <sys/types.h>
#include <vector>

// While it lives, a process started as root runs as `nobody`; other processes are left as they are.
class AsPlayer {
public:
    AsPlayer();
    ~AsPlayer();
    AsPlayer(const AsPlayer&) = delete;
    AsPlayer& operator=(const AsPlayer&) = delete;

    bool ok() const { return ok_; }

private:
    bool dropped_ = false;
    bool ok_ = true;
    std::vector<gid_t> groups_;
};

// The uid and gid of `nobody`, which a test that runs as root gives files the player must own.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
