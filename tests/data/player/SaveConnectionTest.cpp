#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "PlayerFixture.h"
#include "data/player/Package.h"
#include "engine/core/BackgroundWork.h"

namespace {

using SaveConnection = PlayerFixture;

TEST_F(SaveConnection, ASecondLoadReadsThroughTheConnectionOpenedByTheFirst) {
    player().setSilver(4321);
    player().getPackage()->addItem(501, 3);
    ASSERT_EQ(db_->getOpenCount(), 1);
    resetPlayer();
    ASSERT_TRUE(db_->loadAllData());
    EXPECT_EQ(db_->getOpenCount(), 1);
    EXPECT_EQ(data().silver, 4321u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 3);
    // Written through the kept connection, seen by a reader of its own.
    player().setSilver(99);
    EXPECT_EQ(raw().integer("SELECT silver FROM user"), 99);
}

TEST_F(SaveConnection, AnOpeningOnTheWorkerIsTakenOverByTheLoad) {
    player().setSilver(777);
    db_.reset();
    resetPlayer();
    auto helper = std::make_unique<DBHelper>();
    helper->startOpening();
    // Until the load takes the connection over, the save is one not opened yet: a write then
    // must not put the defaults of memory over the stored row.
    EXPECT_FALSE(helper->isOpen());
    EXPECT_FALSE(helper->saveData());
    ASSERT_TRUE(openSaveWith(std::move(helper)));
    EXPECT_FALSE(db_->isOpening());
    EXPECT_EQ(db_->getOpenCount(), 1);
    EXPECT_EQ(data().silver, 777u);
    player().setSilver(778);
    EXPECT_EQ(raw().integer("SELECT silver FROM user"), 778);
}

// A second helper on the same file, opened early while frames go on, loads what the first one
// wrote after that opening: its loads read the file as it stands then.
TEST_F(SaveConnection, ASecondHelperOpenedEarlyLoadsWhatWasWrittenSince) {
    player().setSilver(100);
    auto early = std::make_unique<DBHelper>();
    early->startOpening(DBHelper::Frames::GoOn);
    EXPECT_EQ(engine::BackgroundWork::getInstance().inFlight(), 0u);
    player().setSilver(4321);
    player().getPackage()->addItem(501, 3);
    resetPlayer();
    DBHelper::setShared(early.get());
    ASSERT_TRUE(early->loadAllData());
    EXPECT_EQ(early->getOpenCount(), 1);
    EXPECT_EQ(data().silver, 4321u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 3);
}

TEST_F(SaveConnection, TheSaveIsWrittenWithTheWriteAheadLog) {
    player().setSilver(5);
    EXPECT_EQ(raw().text("PRAGMA journal_mode"), "wal");
}

// The child saves, says so once the save returned, and is killed with SIGKILL at once.
TEST_F(SaveConnection, ASaveThatReturnedSurvivesAKillOfTheProcess) {
    db_.reset();
    const ForkedChild child = ForkedChild::start([](int ready) {
        resetPlayer();
        DBHelper db;
        DBHelper::setShared(&db);
        if (!db.loadAllData()) _exit(2);
        UserDataModel::getInstance()->setSilver(31337);
        if (!db.saveData()) _exit(3);
        const char byte = 1;
        if (write(ready, &byte, 1) != 1) _exit(4);
        for (;;) pause();
    });
    ASSERT_GE(child.pid, 0);
    char byte = 0;
    ASSERT_EQ(read(child.ready, &byte, 1), 1);
    close(child.ready);
    kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(raw().text("PRAGMA integrity_check"), "ok");
    resetPlayer();
    ASSERT_TRUE(openSave());
    EXPECT_EQ(data().silver, 31337u);
}

}  // namespace
