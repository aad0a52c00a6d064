// CastTable.h: the winning combinations and pay-line groups of the machine.
#pragma once

class CCastTable {
public:
};
