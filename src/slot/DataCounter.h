// DataCounter.h: the play statistics of the data counter.
#pragma once

class CDataCounter {
public:
};
