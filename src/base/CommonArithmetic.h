#pragma once

#include "base/Singleton.h"

// Small integer-array algorithms.
class CommonArithmetic : public Singleton<CommonArithmetic> {
public:
    // The old spelling of destroyInstance(), kept for its callers.
    static void destoryInstance() { destroyInstance(); }

    // Sorts array[low..high] (both included) in place, ascending.
    void reOrderUseQuickSort(int* array, int low, int high);
    // Bisection for `value` in the ascending array[low..high]; `stopIndex` is where the search
    // stopped (the value's index when found). False when the value is not there.
    bool binarySearchMethod(const int* array, int low, int high, int value, int& stopIndex);
    void swap(int& a, int& b);

private:
    friend class Singleton<CommonArithmetic>;
    CommonArithmetic() = default;
    int partition(int* array, int low, int high);
};
