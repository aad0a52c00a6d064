// KeyExportInput.h: the program's key counters (CKeyExport_S) as the slot flows and the menu
// controller read them. The menu also sets the input mode through it.
#pragma once

#include <cstdint>

#include "app/KeyExport.h"
#include "menu/MenuInput.h"
#include "slot/SlotInput.h"

class CKeyExportInput : public ISlotInput, public IMenuInput {
public:
    int32_t KeyCount(int32_t key) const override { return CKeyExport_S::GetInstance().keyCount[key & 0xFF]; }
    bool IsMenuOpen() const override { return CKeyExport_S::GetInstance().IsMenuOpen(); }
    int32_t GetInputMode() const override { return CKeyExport_S::GetInstance().inputMode; }
    void SetInputMode(int32_t mode) override { CKeyExport_S::GetInstance().inputMode = mode; }
};
