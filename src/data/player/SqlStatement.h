#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement: values are bound in order, never put into the statement text, and the
// statement is finalized when this goes away. A statement kept for reuse is reset between runs.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool isPrepared() const { return stmt_ != nullptr; }
    // Makes a statement that ran ready to be bound and run again, without preparing it anew.
    void reset();

    // Integers are kept as signed 32-bit values; unsigned fields pass through the same 32 bits.
    SqlStatement& bind(int32_t value);
    SqlStatement& bind(uint32_t value) { return bind(static_cast<int32_t>(value)); }
    SqlStatement& bind(const std::string& text);

    // Runs a statement that yields no rows: true when it ran to completion.
    bool run();
    // Steps to the next row of a query: true while a row is there.
    bool nextRow();
    // True once a step reported that the statement has no more to do; false after a failed step.
    bool isDone() const { return done_; }

    int32_t intAt(int column) const;
    std::string textAt(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int nextParameter_ = 1;
    bool bindFailed_ = false;
    bool done_ = false;
};
