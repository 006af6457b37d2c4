#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/BasicLayer.h"

namespace engine::ui {
class Widget;
}

// One row of the friend mailbox: a mail from one friend with its agree and ignore buttons. An
// answer settles every mail of the page from the same sender, by recording their positions in the
// page's answered list; the mailbox drops them the next time it is built.
class MailRow : public BasicLayer {
public:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 160;

    void setUserID(uint32_t senderId) { senderId_ = senderId; }
    uint32_t getUserID() const { return senderId_; }
    bool isAnswered() const { return answered_; }
    virtual void setNickName(const std::string& name);
    virtual void setIconImg(int iconId);

    // The buttons' handlers, also called by the mailbox's agree-all and ignore-all.
    void onAgreeButtonClick();
    void onDisAgreeButtonClick();

    // Records every mail of `mails` from `senderId` as answered, each position once.
    template <class Mail>
    static void recordAnswered(const std::vector<Mail>& mails, std::vector<int>& answered, uint32_t senderId) {
        for (std::size_t i = 0; i < mails.size(); ++i) {
            if (mails[i].senderId != senderId) continue;
            bool listed = false;
            for (int position : answered) listed = listed || position == int(i);
            if (!listed) answered.push_back(int(i));
        }
    }
    template <class Mail>
    static bool allAnswered(const std::vector<Mail>& mails, const std::vector<int>& answered) {
        return answered.size() == mails.size();
    }

protected:
    virtual void agree() = 0;
    virtual void ignore() = 0;
    // Loads the row's layout and binds the two buttons; false without the layout.
    bool loadRow(const std::string& file, const char* agree, const char* ignore, const char* head, const char* nick);
    engine::ui::Widget* find(const std::string& name) const;
    void hide(const std::vector<const char*>& names) const;
    void showWidget(const char* name) const;
    // Every answer gives the mailbox its touches back and tells the top bar.
    void afterAnswer();

    engine::ui::Widget* root_ = nullptr;
    uint32_t senderId_ = 0;
    bool answered_ = false;
    const char* headName_ = "";
    const char* nickName_ = "";
};
