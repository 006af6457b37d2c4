#pragma once

#include "app/AnswerLayer.h"

// Asks whether to leave the game (the question is part of its layout); answered to the running
// scene. The Back key opens it under tag 1000.
class QuitLayer : public AnswerLayer {
public:
    ENGINE_CREATE_FUNC(QuitLayer)
    bool init() override;
    const char* typeName() const override { return "QuitLayer"; }

    static QuitLayer* show(SEL_DialogButton callback, int tag);
};
