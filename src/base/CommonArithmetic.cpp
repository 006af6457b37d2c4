/*
 * Sorts and searches int ranges whose bounds are both inclusive. The sort is a quicksort:
 * partition() puts one element in its final place, then the two sides are handled separately.
 */
#include "base/CommonArithmetic.h"

void CommonArithmetic::reOrderUseQuickSort(int* array, int low, int high) {
    // Recursing into the smaller side keeps the stack depth logarithmic.
    while (array && low < high) {
        const int pivot = partition(array, low, high);
        if (pivot - low < high - pivot) {
            reOrderUseQuickSort(array, low, pivot - 1);
            low = pivot + 1;
        } else {
            reOrderUseQuickSort(array, pivot + 1, high);
            high = pivot - 1;
        }
    }
}

// Takes the last element as pivot; everything before `store` is smaller. {3, 1, 2} becomes {1, 3,
// 2}, then {1, 2, 3}, and 1 is returned.
int CommonArithmetic::partition(int* array, int low, int high) {
    const int pivot = array[high];
    int store = low;
    for (int i = low; i < high; ++i) {
        if (array[i] < pivot) swap(array[i], array[store++]);
    }
    swap(array[store], array[high]);
    return store;
}

bool CommonArithmetic::binarySearchMethod(const int* array, int low, int high, int value, int& stopIndex) {
    // A null array or empty range leaves stopIndex at `low`. After a miss it is the last index
    // probed, not an insertion point: in {10, 20, 30}, 15 stops at 0 and 25 at 2.
    stopIndex = low;
    while (array && low <= high) {
        const int middle = low + (high - low) / 2;
        stopIndex = middle;
        if (array[middle] == value) return true;
        if (array[middle] < value)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return false;
}

void CommonArithmetic::swap(int& a, int& b) {
    const int kept = a;
    a = b;
    b = kept;
}
