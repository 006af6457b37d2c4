/*
 * Wraps one SQLite statement: bind fills the parameters from left to right, run or nextRow steps
 * it, and the column readers take values from the current row. A failed prepare or bind is
 * remembered and makes stepping answer false, so binds can be chained and checked once.
 */
#include "data/player/SqlStatement.h"

#include <sqlite3.h>

SqlStatement::SqlStatement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

void SqlStatement::reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        // sqlite3_reset keeps the old bindings, so they are cleared separately.
        sqlite3_clear_bindings(stmt_);
    }
    nextParameter_ = 1;
    bindFailed_ = false;
    done_ = false;
}

SqlStatement& SqlStatement::bind(int32_t value) {
    if (stmt_ && sqlite3_bind_int(stmt_, nextParameter_, value) != SQLITE_OK) bindFailed_ = true;
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::bind(const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed.
    if (stmt_ && sqlite3_bind_text(stmt_, nextParameter_, text.data(), int(text.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK) {
        bindFailed_ = true;
    }
    ++nextParameter_;
    return *this;
}

bool SqlStatement::run() {
    nextRow();
    // nextRow answers false both at the end and on an error; done_ tells them apart.
    return done_;
}

bool SqlStatement::nextRow() {
    if (!stmt_ || bindFailed_) return false;
    const int result = sqlite3_step(stmt_);
    done_ = result == SQLITE_DONE;
    return result == SQLITE_ROW;
}

int32_t SqlStatement::intAt(int column) const { return sqlite3_column_int(stmt_, column); }

std::string SqlStatement::textAt(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(stmt_, column)));
}
