// PlayDataLock.h: one program at a time on a machine's play data.
//
// Rules callers rely on:
//  - A program holds an exclusive flock on its play data folder from before the kit starts until
//    it ends; a second program on the same folder (another window, a headless run) does not get
//    it and plays nothing: it tells the player so and ends with the start-up error's exit code.
//  - The lock goes with the process: a program killed leaves no lock behind. Taking the lock
//    removes the temporaries that programs killed in the middle of a save left in the folder.
#pragma once

#include <string>

class CPlayDataLock {
public:
    enum class Result { kHeld, kInUse, kFailed };

    CPlayDataLock() = default;
    CPlayDataLock(const CPlayDataLock&) = delete;
    CPlayDataLock& operator=(const CPlayDataLock&) = delete;
    ~CPlayDataLock() { Release(); }

    // Locks `folder` without waiting. kFailed (errno in error()) when the folder cannot be opened.
    Result Acquire(const std::string& folder);
    void Release();
    int error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};
