#include "data/player/DBHelper.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "BuildSettings.h"
#include "base/ToolFunc.h"
#include "data/player/GameTable.h"
#include "data/player/Package.h"
#include "data/player/RecipeCounters.h"
#include "data/player/Shop.h"
#include "data/player/SigninModel.h"
#include "data/player/SqlStatement.h"
#include "data/player/UserDataModel.h"
#include "engine/core/BackgroundWork.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

namespace {

// The statements of the player row, generated from its column list.
#define NAME_OF_INTEGER(column, value) ", " #column
#define NAME_OF_TEXT(column) ", " #column
#define NOTHING_OF_INTEGER(column, value)
#define NOTHING_OF_TEXT(column)
#define SET_OF_INTEGER(column, value) ", " #column "=?"
#define SET_OF_TEXT(column) ", " #column "=?"
#define PARAMETER_OF_INTEGER(column, value) ", ?"
#define PARAMETER_OF_TEXT(column) ", ?"

constexpr const char* kSelectUser =
    "SELECT id" USER_COLUMNS(NAME_OF_INTEGER, NAME_OF_TEXT, NAME_OF_TEXT, NAME_OF_INTEGER) " FROM user";
constexpr const char* kUpdateUser =
    "UPDATE user SET id=?" USER_COLUMNS(SET_OF_INTEGER, SET_OF_TEXT, NOTHING_OF_TEXT, NOTHING_OF_INTEGER);
// The first row takes every field of the record; the sign-in days keep their column defaults.
constexpr const char* kInsertUser =
    "INSERT INTO user(id" USER_COLUMNS(NAME_OF_INTEGER, NAME_OF_TEXT, NAME_OF_TEXT, NOTHING_OF_INTEGER)
    ") VALUES(?" USER_COLUMNS(PARAMETER_OF_INTEGER, PARAMETER_OF_TEXT, PARAMETER_OF_TEXT, NOTHING_OF_INTEGER) ")";

#undef NAME_OF_INTEGER
#undef NAME_OF_TEXT
#undef NOTHING_OF_INTEGER
#undef NOTHING_OF_TEXT
#undef SET_OF_INTEGER
#undef SET_OF_TEXT
#undef PARAMETER_OF_INTEGER
#undef PARAMETER_OF_TEXT

constexpr const char* kUpdateSignDays = "UPDATE user SET signServerDay=?, signClientDay=?";
// Reads every page, so a damaged or cut file is found at the start, not by a later load.
constexpr const char* kProbe = "PRAGMA quick_check";
constexpr const char* kWriteAheadLog = "PRAGMA journal_mode=WAL";
constexpr const char* kNormalSync = "PRAGMA synchronous=NORMAL";
constexpr int kMaxAsideNames = 100;
// A save that could not be opened when the run started is tried again on a write, at most this
// often: each try derives the key again.
constexpr long kReopenIntervalS = 60;

constexpr const char* kSelectItems = "SELECT id, count FROM item";
constexpr const char* kInsertItem = "INSERT INTO item(id, count) VALUES(?, ?)";
constexpr const char* kUpdateItem = "UPDATE item SET count=?2 WHERE id=?1";
constexpr const char* kDeleteItem = "DELETE FROM item WHERE id=?";
constexpr const char* kDeleteItems = "DELETE FROM item";

constexpr const char* kSelectShop = "SELECT id, count FROM shop";
constexpr const char* kInsertShop = "INSERT INTO shop(id, count) VALUES(?, ?)";
constexpr const char* kUpdateShop = "UPDATE shop SET count=?2 WHERE id=?1";
constexpr const char* kDeleteShop = "DELETE FROM shop WHERE id=?";
constexpr const char* kDeleteShops = "DELETE FROM shop";

constexpr const char* kSelectBarriers = "SELECT id, score, star FROM barrier";
constexpr const char* kReplaceBarrier = "INSERT OR REPLACE INTO barrier(id, score, star) VALUES(?, ?, ?)";
constexpr const char* kSelectTasks = "SELECT day, com, done, startTime FROM task";
constexpr const char* kReplaceTask = "INSERT OR REPLACE INTO task(day, com, done, startTime) VALUES(?, ?, ?, ?)";
constexpr const char* kSelectRecipes = "SELECT num1, num2, num3, num4 FROM recipe ORDER BY num";
constexpr const char* kReplaceRecipe =
    "INSERT OR REPLACE INTO recipe(num, num1, num2, num3, num4) VALUES(?, ?, ?, ?, ?)";

// A savepoint rather than BEGIN, so that a transaction may run inside another one.
constexpr const char* kBegin = "SAVEPOINT writes";
constexpr const char* kCommit = "RELEASE writes";
constexpr const char* kRollback = "ROLLBACK TO writes";

DBHelper* g_shared = nullptr;

// The codec's crypto library sets itself up on first use and only then registers its teardown
// for the process's exit. Set up here, on the main thread before the process-wide helper exists,
// it is torn down after that helper, whose destruction waits for an opening still running on the
// worker: the worker never derives a key with a library already torn down.
bool setUpCodec() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const char key[] = "codec";
        sqlite3_key(db, key, sizeof key);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return true;
}

// Binds the id and the record's fields in column order; the kept texts only for the first row.
void bindUserFields(SqlStatement& statement, const UserData& data, bool withKeptTexts) {
#define BIND_FIELD(column, value) statement.bind(data.column);
#define BIND_TEXT(column) statement.bind(data.column);
#define BIND_KEPT(column) \
    if (withKeptTexts) statement.bind(data.column);
#define BIND_NOTHING(column, value)
    statement.bind(data.id);
    USER_COLUMNS(BIND_FIELD, BIND_TEXT, BIND_KEPT, BIND_NOTHING)
#undef BIND_FIELD
#undef BIND_TEXT
#undef BIND_KEPT
#undef BIND_NOTHING
}

void readUserRow(const SqlStatement& statement) {
    UserData& data = UserDataModel::getInstance()->getUserData();
    int32_t signClientDay = 0;
    int32_t signServerDay = 0;
    int column = 0;
#define READ_FIELD(name, value) data.name = static_cast<decltype(data.name)>(statement.intAt(column++));
#define READ_TEXT(name) data.name = statement.textAt(column++);
#define READ_SIGN(name, value) name = statement.intAt(column++);
    READ_FIELD(id, 0)
    USER_COLUMNS(READ_FIELD, READ_TEXT, READ_TEXT, READ_SIGN)
#undef READ_FIELD
#undef READ_TEXT
#undef READ_SIGN
    SigninModel::getInstance()->setClientDay(signClientDay);
    SigninModel::getInstance()->setServerDay(signServerDay);
}

}  // namespace

DBHelper::DBHelper() : key_(BuildSettings::kDatabaseKey) {}

DBHelper::DBHelper(std::string path, std::string key) : path_(std::move(path)), key_(std::move(key)) {}

DBHelper::~DBHelper() {
    close();
    if (g_shared == this) g_shared = nullptr;
}

DBHelper* DBHelper::shared() {
    if (g_shared) return g_shared;
    static const bool codecReady = setUpCodec();
    static DBHelper processDatabase;
    (void)codecReady;
    return &processDatabase;
}

void DBHelper::setShared(DBHelper* helper) { g_shared = helper; }

// ---- opening

void DBHelper::close() {
    finishOpening();
    closeConnection();
}

void DBHelper::closeConnection() {
    userRowUpdate_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    transactionDepth_ = 0;
}

std::string DBHelper::savePath() const {
    return path_.empty() ? engine::FileUtils::getInstance()->getWritablePath() + kFileName : path_;
}

void DBHelper::startOpening(Frames frames) {
    if (opener_.joinable() || (db_ && openedPath_ == savePath())) return;
    closeConnection();
    openerDone_ = false;
    // A host on the virtual clock waits for the key derivation like for the network.
    const bool awaited = frames == Frames::Wait;
    if (awaited) engine::BackgroundWork::getInstance().begin();
    opener_ = std::thread([this, awaited, path = savePath()] {
        open(path);
        openerDone_ = true;
        if (awaited) engine::BackgroundWork::getInstance().end();
    });
}

void DBHelper::finishOpening() {
    if (opener_.joinable()) opener_.join();
}

// Runs on the worker of startOpening or on the main thread, touching nothing but the connection.
bool DBHelper::open(const std::string& path) {
    closeConnection();
    openedPath_ = path;
    if (!openFile()) return false;
    std::string why;
    const Check first = check(why);
    if (first != Check::Readable) {
        closeConnection();
        if (first == Check::Failed || !keepAside(why)) return false;
        if (!openFile() || check(why) != Check::Readable) {
            closeConnection();
            return false;
        }
    }
    setJournal();
    return true;
}

// The key is passed with its terminating zero.
bool DBHelper::openFile() {
    if (sqlite3_open_v2(openedPath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        logFailure("open");
        closeConnection();
        return false;
    }
    ++openCount_;
    if (sqlite3_key(db_, key_.c_str(), int(key_.size() + 1)) != SQLITE_OK) {
        logFailure("keying");
        closeConnection();
        return false;
    }
    return true;
}

// Normal syncing is only safe with the log: with the default journal a power cut could then
// damage the file, so that journal keeps its full syncing.
void DBHelper::setJournal() {
    SqlStatement mode(db_, kWriteAheadLog);
    if (!mode.nextRow() || mode.textAt(0) != "wal") {
        logFailure("write-ahead logging");
        return;
    }
    SqlStatement syncing(db_, kNormalSync);
    if (!syncing.run()) logFailure("normal syncing");
}

// Keying answers OK whatever the key is: only reading tells whether the key opens the file. A
// file that reads as no database (another key, a damaged first page) or as damaged cannot be
// made good; anything else (locked, no permission) may pass, and the file is left alone.
DBHelper::Check DBHelper::check(std::string& why) {
    SqlStatement probe(db_, kProbe);
    if (probe.nextRow()) {
        why = probe.textAt(0);
        return why == "ok" ? Check::Readable : Check::Unreadable;
    }
    const int code = sqlite3_errcode(db_) & 0xff;
    why = sqlite3_errmsg(db_);
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Check::Unreadable;
    logFailure("key check");
    return Check::Failed;
}

// The unreadable file is renamed, never overwritten or deleted: it may still be worth something to
// the player or to support. Its journal and log go with it, since they belong to that file only.
bool DBHelper::keepAside(const std::string& why) {
    const std::time_t now = std::time_t(ToolFunc::getCurrentTime());
    std::tm date{};
    gmtime_r(&now, &date);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &date);
    const std::string base = openedPath_ + ".unreadable-" + stamp;
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // A link fails on an existing name, so no earlier kept file is ever replaced.
        if (::link(openedPath_.c_str(), aside.c_str()) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        ::unlink(openedPath_.c_str());
        for (const char* companion : {"-journal", "-wal", "-shm"}) {
            ::rename((openedPath_ + companion).c_str(), (aside + companion).c_str());
        }
        engine::log("save %s: unreadable (%s), kept as %s; a new save is started", openedPath_.c_str(), why.c_str(),
                    aside.c_str());
        return true;
    }
    engine::log("save %s: unreadable (%s) and cannot be kept aside (%s)", openedPath_.c_str(), why.c_str(),
                std::strerror(errno));
    return false;
}

void DBHelper::logFailure(const char* what) const {
    engine::log("save %s: %s failed (%s)", openedPath_.c_str(), what, db_ ? sqlite3_errmsg(db_) : "no connection");
}

bool DBHelper::loadAllData() {
    finishOpening();
    if ((!db_ || openedPath_ != savePath()) && !open(savePath())) {
        openFailed_ = true;
        lastOpenTry_ = ToolFunc::getCurrentTime();
        return false;
    }
    openFailed_ = false;
    createAllTables();
    loadUserData();
    loadPackData();
    loadShopData();
    loadBarrierData();
    loadTaskData();
    loadRecipeData();
    return true;
}

bool DBHelper::createAllTables() {
    for (const char* definition : GameTable::loadAllTables()) {
        if (!runPlain(definition)) {
            logFailure("creating the tables");
            return false;
        }
    }
    return true;
}

// ---- loads

bool DBHelper::loaded(bool done, const char* table) const {
    if (!done) logFailure(table);
    return done;
}

// Only the first row is read. A new player's row is written with the in-memory defaults at once,
// so nothing waits for a first save; read back, it gives the sign-in days their defaults. A select
// that fails says nothing about the row, so no second one is made then.
bool DBHelper::loadUserData() {
    {
        SqlStatement statement(connection(), kSelectUser);
        if (statement.nextRow()) {
            readUserRow(statement);
            return true;
        }
        if (!statement.isDone()) return loaded(false, "loading user");
    }
    if (!insertFirstUserRow()) return loaded(false, "the first user row");
    SqlStatement statement(connection(), kSelectUser);
    if (!statement.nextRow()) return loaded(false, "loading user");
    readUserRow(statement);
    return true;
}

bool DBHelper::insertFirstUserRow() {
    SqlStatement statement(connection(), kInsertUser);
    bindUserFields(statement, UserDataModel::getInstance()->getUserData(), true);
    return statement.run();
}

bool DBHelper::loadPackData() {
    SqlStatement statement(connection(), kSelectItems);
    Package* bag = UserDataModel::getInstance()->getPackage();
    while (statement.nextRow()) bag->loadItem(uint32_t(statement.intAt(0)), uint16_t(statement.intAt(1)));
    return loaded(statement.isDone(), "loading item");
}

bool DBHelper::loadShopData() {
    SqlStatement statement(connection(), kSelectShop);
    Shop* shop = UserDataModel::getInstance()->getShop();
    while (statement.nextRow()) shop->loadItem(statement.intAt(0), uint16_t(statement.intAt(1)));
    return loaded(statement.isDone(), "loading shop");
}

bool DBHelper::loadBarrierData() {
    SqlStatement statement(connection(), kSelectBarriers);
    UserDataModel* model = UserDataModel::getInstance();
    while (statement.nextRow()) model->setBarrierData(statement.intAt(0), statement.intAt(1), statement.intAt(2), false);
    return loaded(statement.isDone(), "loading barrier");
}

bool DBHelper::loadTaskData() {
    SqlStatement statement(connection(), kSelectTasks);
    UserDataModel* model = UserDataModel::getInstance();
    while (statement.nextRow()) {
        model->setTaskData(statement.intAt(0), statement.intAt(1), statement.intAt(2), statement.intAt(3), false);
    }
    return loaded(statement.isDone(), "loading task");
}

// The k-th row in order of `num` fills recipe row k; rows beyond the fifth are ignored.
bool DBHelper::loadRecipeData() {
    SqlStatement statement(connection(), kSelectRecipes);
    RecipeCounters* counters = RecipeCounters::getInstance();
    int row = 1;
    for (; row <= RecipeCounters::kRows && statement.nextRow(); ++row) {
        for (int c = 1; c <= RecipeCounters::kIngredients; ++c) counters->setCount(row, c, statement.intAt(c - 1));
    }
    return loaded(row > RecipeCounters::kRows || statement.isDone(), "loading recipe");
}

// ---- writes

// The run plays on as a new player when its save cannot be opened (a folder that cannot be
// written, a file another process locks). Once it can be, the run's progress is what the save
// must hold; a file found there then is kept aside first, never overwritten.
bool DBHelper::reopenForWrites() {
    if (!openFailed_ || opener_.joinable()) return false;
    const long now = ToolFunc::getCurrentTime();
    if (now - lastOpenTry_ < kReopenIntervalS) return false;
    lastOpenTry_ = now;
    openedPath_ = savePath();
    if (::access(openedPath_.c_str(), F_OK) == 0 && !keepAside("it could not be opened when this run started")) {
        return false;
    }
    if (!open(openedPath_) || !createAllTables() || !insertFirstUserRow()) {
        closeConnection();
        return false;
    }
    openFailed_ = false;
    lostWrites_ = true;  // the whole run is owed to the file
    return true;
}

bool DBHelper::write(const char* what, const std::function<bool()>& statements) {
    if (!isOpen() && !reopenForWrites()) return false;
    if (!statements()) {
        if (!lostWrites_) logFailure(what);
        lostWrites_ = true;
        return false;
    }
    // Inside a transaction the rewrite waits for the outermost one, which may still roll back.
    if (lostWrites_ && transactionDepth_ == 0 && writeAllFromMemory()) lostWrites_ = false;
    return true;
}

bool DBHelper::transaction(const std::function<bool()>& writes) {
    if (!runPlain(kBegin)) return false;
    ++transactionDepth_;
    const bool done = writes();
    --transactionDepth_;
    if (done && runPlain(kCommit)) return true;
    // Rolling back to the savepoint keeps it open: releasing it then ends the transaction empty.
    runPlain(kRollback);
    runPlain(kCommit);
    return false;
}

bool DBHelper::inTransaction(const std::function<bool()>& writes) {
    return write("a transaction", [&] { return transaction(writes); });
}

// Everything the memory holds, in one transaction: the rows a failed write did not change are
// written again unchanged, which costs little for a save of this size.
bool DBHelper::writeAllFromMemory() {
    UserDataModel* model = UserDataModel::getInstance();
    return transaction([&] {
        bool done = writeUserRow() && writeSignDays() && runPlain(kDeleteItems) && runPlain(kDeleteShops);
        for (const auto& [id, item] : model->getPackage()->getAllItems()) {
            done = done && runCounted(kInsertItem, id, item->count);
        }
        for (const auto& [id, count] : model->getShop()->getBuyItems()) {
            done = done && runCounted(kInsertShop, unsigned(id), uint16_t(count));
        }
        for (const auto& [id, row] : model->getAllBarrierData()) done = done && writeBarrierRow(row);
        for (const auto& [day, row] : model->getAllTaskData()) done = done && writeTaskRow(row);
        const RecipeCounters* counters = RecipeCounters::getInstance();
        for (int num = 1; num <= RecipeCounters::kRows; ++num) {
            RecipeRowData row;
            row.num = num;
            for (int c = 0; c < RecipeCounters::kIngredients; ++c) row.counts[c] = counters->getCount(num, c + 1);
            done = done && writeRecipeRow(row);
        }
        return done;
    });
}

bool DBHelper::writeUserRow() {
    if (!userRowUpdate_ || !userRowUpdate_->isPrepared()) {
        userRowUpdate_ = std::make_unique<SqlStatement>(connection(), kUpdateUser);
    }
    bindUserFields(*userRowUpdate_, UserDataModel::getInstance()->getUserData(), false);
    const bool done = userRowUpdate_->run();
    userRowUpdate_->reset();
    return done;
}

bool DBHelper::writeSignDays() {
    const SigninModel* signin = SigninModel::getInstance();
    SqlStatement statement(connection(), kUpdateSignDays);
    statement.bind(int32_t(signin->getServerDay())).bind(int32_t(signin->getClientDay()));
    return statement.run();
}

bool DBHelper::writeBarrierRow(const BarrierData& row) {
    SqlStatement statement(connection(), kReplaceBarrier);
    return statement.bind(int32_t(row.id)).bind(int32_t(row.score)).bind(int32_t(row.star)).run();
}

bool DBHelper::writeRecipeRow(const RecipeRowData& row) {
    SqlStatement statement(connection(), kReplaceRecipe);
    statement.bind(int32_t(row.num));
    for (const int count : row.counts) statement.bind(int32_t(count));
    return statement.run();
}

bool DBHelper::writeTaskRow(const TaskData& row) {
    SqlStatement statement(connection(), kReplaceTask);
    return statement.bind(int32_t(row.day)).bind(int32_t(row.com)).bind(int32_t(row.done)).bind(int32_t(row.startTime)).run();
}

bool DBHelper::runCounted(const char* sql, unsigned id, unsigned short count) {
    SqlStatement statement(connection(), sql);
    return statement.bind(uint32_t(id)).bind(int32_t(count)).run();
}

bool DBHelper::runKeyed(const char* sql, unsigned id) {
    SqlStatement statement(connection(), sql);
    return statement.bind(uint32_t(id)).run();
}

bool DBHelper::runPlain(const char* sql) {
    SqlStatement statement(connection(), sql);
    return statement.run();
}

bool DBHelper::replaceRows(const char* clear, const char* insert, const std::map<uint32_t, uint16_t>& rows) {
    return transaction([&] {
        bool done = runPlain(clear);
        for (const auto& [id, count] : rows) done = done && runCounted(insert, id, count);
        return done;
    });
}

bool DBHelper::saveData() {
    UserDataModel::getInstance()->getUserData().lastLocalChangeTime = uint32_t(ToolFunc::getCurrentTime());
    return write("saving user", [this] { return writeUserRow(); });
}

bool DBHelper::saveSignData() {
    UserDataModel::getInstance()->getUserData().lastLocalChangeTime = uint32_t(ToolFunc::getCurrentTime());
    return write("saving the sign-in days", [this] { return writeSignDays(); });
}

bool DBHelper::addItem(unsigned id, unsigned short count) {
    return write("adding an item", [&] { return runCounted(kInsertItem, id, count); });
}
bool DBHelper::updateItem(unsigned id, unsigned short count) {
    return write("changing an item", [&] { return runCounted(kUpdateItem, id, count); });
}
bool DBHelper::delItem(unsigned id) {
    return write("removing an item", [&] { return runKeyed(kDeleteItem, id); });
}
bool DBHelper::delePackData() {
    return write("clearing item", [&] { return runPlain(kDeleteItems); });
}
bool DBHelper::addShopItem(unsigned id, unsigned short count) {
    return write("adding a purchase", [&] { return runCounted(kInsertShop, id, count); });
}
bool DBHelper::updateShopItem(unsigned id, unsigned short count) {
    return write("changing a purchase", [&] { return runCounted(kUpdateShop, id, count); });
}
bool DBHelper::delShopItem(unsigned id) {
    return write("removing a purchase", [&] { return runKeyed(kDeleteShop, id); });
}
bool DBHelper::deleShopData() {
    return write("clearing shop", [&] { return runPlain(kDeleteShops); });
}

bool DBHelper::replacePackData(const std::map<uint32_t, uint16_t>& rows) {
    return write("rewriting item", [&] { return replaceRows(kDeleteItems, kInsertItem, rows); });
}

bool DBHelper::replaceShopData(const std::map<int32_t, uint16_t>& rows) {
    const std::map<uint32_t, uint16_t> keyed(rows.begin(), rows.end());
    return write("rewriting shop", [&] { return replaceRows(kDeleteShops, kInsertShop, keyed); });
}

bool DBHelper::saveBarrierData(const BarrierData& row) {
    return write("saving a level result", [&] { return writeBarrierRow(row); });
}

bool DBHelper::saveBarrierData(const RecipeRowData& row) {
    return write("saving a recipe row", [&] { return writeRecipeRow(row); });
}

bool DBHelper::saveTaskData(const TaskData& row) {
    return write("saving a task state", [&] { return writeTaskRow(row); });
}

bool DBHelper::setPageLimit(long pages) {
    SqlStatement statement(connection(), ("PRAGMA max_page_count=" + std::to_string(pages)).c_str());
    return statement.nextRow() && statement.intAt(0) == pages;
}
