/*
 * Defines the JSON key names as named string constants, generated from one macro list so that a
 * name and its text stand side by side. The list takes another macro as its argument and applies
 * it to each pair; the declaring macro below turns every pair into one constant inside the
 * `ItemDataKeys` namespace. To add a key, add a pair to the list and the declaration follows by
 * itself.
 */
#pragma once

// Keys of the board item tables, the collectables table and the swap-bonus table. Several
// constants share one key text; the ones that no reader looks up are kept for the table's layout.
namespace ItemDataKeys {

// The key texts must match the table files letter for letter, including mixed forms such as
// "wandou_dropLines"; a misspelt text makes the reader miss the field, which then silently keeps
// its default. Constant names must be unique, while texts may repeat. Names do not always mirror
// their texts: KEY_ITEMBUFFICONSTATUS1NUM stands for "oriItemActStatus1Num", so check the text
// before using a constant. Every line but the last needs its backslash as the very last character,
// otherwise the list ends early; a new last pair means adding one to the line that was last
// before.
#define BS_ITEM_DATA_KEYS(X)                                              \
    X(KEY_ITEMMAPID, "oriItemId")                                         \
    X(KEY_ITEMDATAID, "oriItemId")                                        \
    X(KEY_ITEMBUFFID, "oriItemId")                                        \
    X(KEY_ITEMMAPNAME, "oriItemName")                                     \
    X(KEY_ITEMDATANAME, "oriItemName")                                    \
    X(KEY_ITEMBUFFNAME, "oriItemName")                                    \
    X(KEY_ITEMMAPTYPE, "oriItemType")                                     \
    X(KEY_ITEMDATATYPE, "oriItemType")                                    \
    X(KEY_ITEMBUFFTYPE, "oriItemType")                                    \
    X(KEY_ITEMMAPORDER, "oriItemOrder")                                   \
    X(KEY_ITEMDATAORDER, "oriItemOrder")                                  \
    X(KEY_ITEMBUFFORDER, "oriItemOrder")                                  \
    X(KEY_ITEMMAPICONNAME, "oriItemIconName")                             \
    X(KEY_ITEMDATAICONNAME, "oriItemIconName")                            \
    X(KEY_ITEMMAPACTNUM, "oriItemActNum")                                 \
    X(KEY_ITEMDATAACTNUM, "oriItemActNum")                                \
    X(KEY_ITEMMAPACTTIME, "oriItemActTime")                               \
    X(KEY_ITEMDATAACTTIME, "oriItemActTime")                              \
    X(KEY_ITEMMAPSCORE, "oriItemScore")                                   \
    X(KEY_ITEMDATASCORE, "oriItemScore")                                  \
    X(KEY_ITEMBUFFSCORE, "oriItemScore")                                  \
    X(KEY_ITEMMAPSCORETIME, "oriItemScoreTimes")                          \
    X(KEY_ITEMDATASCORETIMES, "oriItemScoreTimes")                        \
    X(KEY_ITEMBUFFSCORETIMES, "oriItemScoreTimes")                        \
    X(KEY_ITEMDATASTATUS, "oriItemStatus")                                \
    X(KEY_ITEMDATACOLOR, "oriItemColor")                                  \
    X(KEY_ITEMDATAEXTRASCORE, "oriItemExtraScore")                        \
    X(KEY_ITEMBUFFICONSTATUS1NAME, "oriItemIconStatus1Name")              \
    X(KEY_ITEMBUFFICONSTATUS1NUM, "oriItemActStatus1Num")                 \
    X(KEY_ITEMBUFFICONSTATUS1TIME, "oriItemActStatus1Time")               \
    X(KEY_ITEMBUFFICONSTATUS2ID, "oriItemStatus2Id")                      \
    X(KEY_ITEMBUFFICONSTATUS3ID, "oriItemStatus3Id")                      \
    X(KEY_ITEMBUFFICONSTATUS4ID, "oriItemStatus4Id")                      \
    X(KEY_ITEMBUFFICONSTATUS2NAME, "oriItemIconStatus2Name")              \
    X(KEY_ITEMBUFFICONSTATUS3NAME, "oriItemIconStatus3Name")              \
    X(KEY_ITEMBUFFICONSTATUS4NAME, "oriItemIconStatus4Name")              \
    X(KEY_ITEMBUFFICONSTATUS2NUM, "oriItemActStatus2Num")                 \
    X(KEY_ITEMBUFFICONSTATUS3NUM, "oriItemActStatus3Num")                 \
    X(KEY_ITEMBUFFICONSTATUS4NUM, "oriItemActStatus4Num")                 \
    X(KEY_ITEMBUFFICONSTATUS2TIME, "oriItemActStatus2Time")               \
    X(KEY_ITEMBUFFICONSTATUS3TIME, "oriItemActStatus3Time")               \
    X(KEY_ITEMBUFFICONSTATUS4TIME, "oriItemActStatus4Time")               \
    X(KEY_ITEMBUFFICONDIENAME, "oriItemDieName")                          \
    X(KEY_ITEMBUFFICONDIENUM, "oriItemActDieNum")                         \
    X(KEY_ITEMBUFFICONDIETIME, "oriItemActDieTime")                       \
    X(KEY_ITEMBUFFSTATUSNUM, "oriItemStatusNum")                          \
    X(KEY_WDLH_CHECKPOINTID, "checkpointId")                              \
    X(KEY_WDLH_LIHEDAOJUID, "lihe_daoju")                                 \
    X(KEY_WDLH_WANDOUNUM, "wandou_num")                                   \
    X(KEY_WDLH_WANDOURAND, "wandou_rand")                                 \
    X(KEY_WDLH_WANDOUSTEP, "wandou_step")                                 \
    X(KEY_WDLH_WANDOUID, "wandou_id")                                     \
    X(KEY_WDLH_WANDOUDROPLINE, "wandou_dropLines")                        \
    X(KEY_CHECKPOINT_RIGHTMOVE, "rightMove")                              \
    X(KEY_CHECKPOINT_UPMOVE, "upMove")                                    \
    X(KEY_EXTRASCORE_STATUS1, "cubeStatus1")                              \
    X(KEY_EXTRASCORE_STATUS2, "cubeStatus2")                              \
    X(KEY_EXTRASCORE_SCORE, "extraScore")

// The pair KEY_ITEMMAPID and "oriItemId" becomes `inline constexpr const char* KEY_ITEMMAPID =
// "oriItemId";`. `inline` gives all source files that include the header one shared constant
// instead of a private copy each. The constants are plain pointers, so `==` between two of them
// compares addresses; compare the texts through std::string or strcmp.
#define BS_DECLARE_KEY(name, text) inline constexpr const char* name = text;
// The helper macro is undefined right after this use, but the list macro stays defined and visible
// to every file that includes the header.
BS_ITEM_DATA_KEYS(BS_DECLARE_KEY)
#undef BS_DECLARE_KEY

}  // namespace ItemDataKeys
