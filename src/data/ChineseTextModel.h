#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Singleton.h"

#include "data/TextFormatter.h"

// The texts the player reads, by number ("ChineseText.json"; English in this game).
class ChineseTextModel : public Singleton<ChineseTextModel> {
public:

    void setData(std::map<int, std::string> texts) { texts_ = std::move(texts); }
    // The text, or an empty text when the number has none.
    std::string getDataWithCheckPointNum(int id) const;

    // The text formatted printf-style with the values. A text whose conversions do not fit the
    // values (or that holds %n) is shown as it stands instead.
    template <class... Args>
    std::string getVaData(int id, const Args&... args) const {
        return TextFormatter::format(getDataWithCheckPointNum(id), {TextFormatter::toArg(args)...});
    }

    const std::map<int, std::string>& getAllData() const { return texts_; }

private:
    friend class Singleton<ChineseTextModel>;
    ChineseTextModel() = default;
    std::map<int, std::string> texts_;
};
