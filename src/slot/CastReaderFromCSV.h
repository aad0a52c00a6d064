// CastReaderFromCSV.h: the reader that holds the text of the cast file (the data file of the
// system-data key "cast") while CCastTable::Load parses it. Filled with LoadFromHandle, like
// every table reader.
#pragma once

#include "data/ReadCSVBase.h"

class CCastReaderFromCSV : public IReadCSVBase {};
