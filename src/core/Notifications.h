#pragma once
// Every name of the notification bus, once. A notification's name is also the
// name of the handler that receives it, so the bus and the handler tables take
// a NotificationName, which only this list can make: a misspelt name does not
// compile. The strings are what buttons post and templates store; they never
// change.

#include <cstddef>
#include <string>
#include <string_view>

class NotificationName {
public:
    /// No notification (a button that posts nothing).
    constexpr NotificationName() = default;

    constexpr std::string_view View() const { return text_; }
    std::string Str() const { return std::string(text_); }
    constexpr bool Empty() const { return text_[0] == '\0'; }
    operator std::string() const { return Str(); }

    friend constexpr bool operator==(NotificationName a, NotificationName b) {
        return a.View() == b.View();
    }
    friend constexpr bool operator!=(NotificationName a, NotificationName b) { return !(a == b); }

private:
    constexpr explicit NotificationName(const char* text) : text_(text) {}
    const char* text_ = "";

    friend struct Ntf;
    /// The test rigs' own names (tests/TestNotifications.h).
    friend struct TestNtf;
};

// X(NAME): the constant Ntf::NAME holds the string "NAME".
#define ZX_GAME_NOTIFICATIONS(X)         \
    X(NTF_ACTIVATE_TAB_0)                \
    X(NTF_ACTIVATE_TAB_1)                \
    X(NTF_ACTIVATE_TAB_2)                \
    X(NTF_ACTIVATE_TAB_3)                \
    X(NTF_BACK_BTN_PRESSED)              \
    X(NTF_BTN_BACK)                      \
    X(NTF_BTN_COLLECT_OFFLINE)           \
    X(NTF_BTN_COLLECT_RUN)               \
    X(NTF_BTN_END_RUN)                   \
    X(NTF_BTN_GAME_CENTER)               \
    X(NTF_BTN_HAPTIC)                    \
    X(NTF_BTN_MAP)                       \
    X(NTF_BTN_PLAY)                      \
    X(NTF_BTN_PRECISION_TOUCH_DOWN)      \
    X(NTF_BTN_SETTINGS)                  \
    X(NTF_BTN_SHARE_REPLAY)              \
    X(NTF_BTN_SHOP)                      \
    X(NTF_BTN_SOUND)                     \
    X(NTF_BTN_UPGRADE)                   \
    X(NTF_BTN_WATCH_BEST)                \
    X(NTF_BTN_WATCH_LAST)                \
    X(NTF_CLEAR_ALL_MENUS)               \
    X(NTF_DBG_LVL_DN)                    \
    X(NTF_DBG_LVL_DN5)                   \
    X(NTF_DBG_LVL_UP)                    \
    X(NTF_DBG_LVL_UP5)                   \
    X(NTF_DBG_MONEY1000)                 \
    X(NTF_DBG_MONEY100K)                 \
    X(NTF_DBG_MONEY10K)                  \
    X(NTF_DBG_MONEY1M)                   \
    X(NTF_DBG_OPEN_CONSOLE)              \
    X(NTF_FIRE_COLLECT_RUN_MONEY_POPUP)  \
    X(NTF_GAME_CENTER)                   \
    X(NTF_GLB_PAUSE_ANIMATIONS)          \
    X(NTF_GLB_UNPAUSE_ANIMATIONS)        \
    X(NTF_GO_GAME_BTN)                   \
    X(NTF_GO_MAIN_MENU)                  \
    X(NTF_GO_MENU_BTN)                   \
    X(NTF_GO_PREVIOUS)                   \
    X(NTF_HIGH_SCORE_SHARE_COMPLETE)     \
    X(NTF_HIGH_SCORE_SHARE_FAILED)       \
    X(NTF_HYPER_CACHE)                   \
    X(NTF_NEWSFEED_RESULT)               \
    X(NTF_POPUP_BTN_PRESSED_A)           \
    X(NTF_POPUP_BTN_PRESSED_B)           \
    X(NTF_POPUP_BTN_PRESSED_C)           \
    X(NTF_POPUP_BTN_PRESSED_D)           \
    X(NTF_POPUP_BTN_PRESSED_SELF_CANCEL) \
    X(NTF_PRIVACY_POLICY)                \
    X(NTF_QUIT_CONFIRM_RESULT)           \
    X(NTF_RELOAD_HOUSE)                  \
    X(NTF_RESET_TUTORIAL_BTN)            \
    X(NTF_TRY_AGAIN_BTN)                 \
    X(NTF_UNLOCK_CHAR_SHARE)             \
    X(NTF_UNLOCK_POPUP_SHARE_GRAB_DONE)  \
    X(NTF_VIDEO_REWARD_COMPLETE)         \
    X(NTF_VIDEO_REWARD_FAILED)           \
    X(NTF_VIDEO_REWARD_INCOMPLETE)       \
    X(NTF_VIDEO_REWARD_LOADED)           \
    X(NTF_VIDEO_REWARD_SHOWN)

struct Ntf {
#define ZX_NOTIFICATION_CONSTANT(name) static constexpr NotificationName name{#name};
    ZX_GAME_NOTIFICATIONS(ZX_NOTIFICATION_CONSTANT)
#undef ZX_NOTIFICATION_CONSTANT

    /// Every name of the list, in the list's order.
#define ZX_NOTIFICATION_ENTRY(name) name,
    static constexpr NotificationName kAll[] = {ZX_GAME_NOTIFICATIONS(ZX_NOTIFICATION_ENTRY)};
#undef ZX_NOTIFICATION_ENTRY

    /// The upgrade panel's tab buttons, by index (0..3).
    static constexpr NotificationName kActivateTab[] = {NTF_ACTIVATE_TAB_0, NTF_ACTIVATE_TAB_1,
                                                        NTF_ACTIVATE_TAB_2, NTF_ACTIVATE_TAB_3};
};
