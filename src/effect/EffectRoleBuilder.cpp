/*
 * Collects the lines of one weighted choice, hands over the finished command and runs it.
 * parseLine sends lines to parseHeader until a range of 0 or more is stored, then to parseRow;
 * close moves the result out once the weights balance, after which the builder takes no more
 * lines. Operands become slots while reading, and run reads their current values after drawing a
 * number.
 */
#include "effect/EffectRoleBuilder.h"

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"

//--------------------------------------------------------------------------------------------
// Run
//--------------------------------------------------------------------------------------------
int32_t RoleCommand::draw(std::mt19937& random, int32_t range) {
    if (range == 0) return static_cast<int32_t>(static_cast<uint32_t>(random()));
    const uint64_t r = static_cast<uint64_t>(range);
    // For range 100 this is 4294967200, so the top 96 outputs are drawn again; keeping them would
    // favour 0 to 95.
    const uint64_t completeBlocks = (uint64_t{1} << 32) / r * r;  // outputs below this map evenly
    uint64_t x = random();
    while (x >= completeBlocks) x = random();
    return static_cast<int32_t>(x % r);
}

void RoleCommand::applyDraw(CEffectVarManager& vars, int32_t d) const {
    int64_t runningSum = 0;
    for (const Row& row : rows) {
        runningSum += row.weight;
        if (d < runningSum) {
            for (size_t j = 0; j < targets.size() && j < row.values.size(); ++j) {
                vars.setValue(targets[j], vars.getValue(row.values[j]));
            }
            return;
        }
    }
}

bool RoleCommand::run(CEffectVarManager& vars) const {
    return ReportedOr(false, [&] {
        // Must come before draw: a negative range cast to uint64_t makes completeBlocks 0, and the
        // redraw loop would not end.
        if (range < 0) throw ErrInternalVarUndeclared("RandMax : under 0");
        applyDraw(vars, draw(vars.randomGenerator(), range));
        return true;
    });
}

//--------------------------------------------------------------------------------------------
// Reading the block
//--------------------------------------------------------------------------------------------
bool CEffectRoleBuilder::parseLine(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (closed_) return false;
    return ParsedLine([&] { return hasHeader() ? parseRow(columns, vars) : parseHeader(columns, vars); });
}

bool CEffectRoleBuilder::parseHeader(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 3) return false;
    const int32_t range = ParseEffectInt(columns[1]);
    if (range < 0) return true;  // not a header: the next line is read as one again
    // Built aside, so an operand that raises partway leaves role_ without a header.
    std::vector<int32_t> targets;
    for (size_t i = 2; i < columns.size() && !columns[i].empty(); ++i) {
        targets.push_back(vars.resolveOperand(columns[i], true));
    }
    role_.range = range;
    role_.targets = std::move(targets);
    return true;
}

bool CEffectRoleBuilder::parseRow(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    const size_t targetCount = role_.targets.size();
    if (columns.size() < 2 + targetCount) return false;
    RoleCommand::Row row{ParseEffectInt(columns[1]), {}};
    for (size_t j = 0; j < targetCount; ++j) {
        const std::string& operand = columns[2 + j];
        if (operand.empty()) return false;
        row.values.push_back(vars.resolveOperand(operand, false));
    }
    // Added as unsigned because signed overflow is undefined: 2147483647 + 1 becomes -2147483648.
    // It follows the operands, so a refused row adds no weight.
    weightSum_ = static_cast<int32_t>(static_cast<uint32_t>(weightSum_) + static_cast<uint32_t>(row.weight));
    role_.rows.push_back(std::move(row));
    return true;
}

bool CEffectRoleBuilder::close(RoleCommand& out) {
    if (closed_ || !hasHeader() || weightSum_ != role_.range) return false;
    closed_ = true;
    out = std::move(role_);
    // Moving copies the integer range, so without this reset hasHeader() would stay true.
    role_ = RoleCommand{};
    return true;
}
