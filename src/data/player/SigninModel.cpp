/*
 * Gives out the one shared SigninModel object, built on the first call.
 */
#include "data/player/SigninModel.h"

SigninModel* SigninModel::getInstance() {
    static SigninModel instance;
    return &instance;
}
