// EffectRoleBuilder.h: "#role", the weighted random choice of the effect script.
//
//   #role,100,$a,$b        header: random range R, then the targets
//   #role,30,1,$x          row: weight, then one operand per target
//   #role,70,2,0
//   #endRole               stored only when the weights add up to R
//
// Each run draws d uniformly from 0 .. R-1 and takes the first row whose running weight sum
// exceeds d (here draws 0-29 choose the first row, 30-99 the second); the row's values are
// assigned to the targets in order. The script reader owns the block rules (which lines may
// stand inside a role); this file reads the lines, checks the block at its end and runs it.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class CEffectVarManager;

struct RoleCommand {
    struct Row {
        int32_t weight;
        std::vector<int32_t> values;  // valueIndex, one per target
    };

    int32_t range = -1;            // R
    std::vector<int32_t> targets;  // valueIndex of variables
    std::vector<Row> rows;

    // Draws and assigns. A negative range is reported ("RandMax : under 0") and changes
    // nothing; a bad slot is reported and ends the assignment (earlier targets keep their new
    // values). false after a report.
    bool run(CEffectVarManager& vars) const;

    // The assignment for draw d: the first row with d < running weight sum gives the values.
    // Values are read as they are assigned, so a row naming an earlier target sees its new
    // value. No row chosen: nothing changes. Raises ErrUndeclaredVar for a bad slot.
    void applyDraw(CEffectVarManager& vars, int32_t d) const;

    // The draw: 0 .. range-1 without bias (outputs in the incomplete top block are drawn
    // again); for range 0 one raw output taken as int32. range must not be negative.
    static int32_t draw(std::mt19937& random, int32_t range);
};

class CEffectRoleBuilder {
public:
    // One "#role" line (column 0 is "#role"). The first line whose range is not negative is
    // the header: at least 3 columns, column 1 the range R, then the targets up to the first
    // empty column, each a declared variable. A header with a negative range is not taken, so
    // the next line is read as a header again. Every later line is a row: at least 2 + targets
    // columns, column 1 the weight, then one non-empty operand per target (further columns are
    // ignored). false makes the line illegal; undeclared or malformed operands are reported
    // here, conversion errors are not.
    bool parseLine(const std::vector<std::string>& columns, CEffectVarManager& vars);

    // "#endRole": true, with the finished command in out, when the header was read and the
    // weights add up exactly to R; false (the line is illegal) otherwise.
    bool close(RoleCommand& out);

    bool hasHeader() const { return role_.range >= 0; }
    bool closed() const { return closed_; }

private:
    bool parseHeader(const std::vector<std::string>& columns, CEffectVarManager& vars);
    bool parseRow(const std::vector<std::string>& columns, CEffectVarManager& vars);

    RoleCommand role_;
    bool closed_ = false;
    int32_t weightSum_ = 0;  // wraps like the script's other 32-bit sums
};
