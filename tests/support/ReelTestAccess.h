// ReelTestAccess.h: puts a reel into states that the game reaches only through its motion (a
// position between two symbols, a chosen point of the acceleration), for the tests of the reel
// and of what reads it. The game itself places reels only through CReel's own operations.
#pragma once

#include <cstdint>

#include "slot/Reel.h"

struct CReelTestAccess {
    // The reel at `position` pixels with `positionIndex` at the top, in `state`.
    static void Place(CReel& reel, float position, int32_t positionIndex, int32_t state) {
        reel.position_ = position;
        reel.positionIndex_ = positionIndex;
        reel.state_ = state;
    }
    static void SetPosition(CReel& reel, float position) { reel.position_ = position; }
    static void SetState(CReel& reel, int32_t state) { reel.state_ = state; }
    // A speed the reel file does not give, e.g. one that turns the reel the other way.
    static void SetSpeed(CReel& reel, float speed) { reel.speed_ = speed; }
    // What the drawing of a reel's motion trail reads.
    static void SetMotion(CReel& reel, int64_t elapsed, float fullSpeed, int32_t accelerationTime,
                          float acceleration) {
        reel.elapsed_ = elapsed;
        reel.fullSpeed_ = fullSpeed;
        reel.accelerationTime_ = accelerationTime;
        reel.acceleration_ = acceleration;
    }
};
