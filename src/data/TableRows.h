#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/TableFile.h"

// The two ways a model takes the rows of its table. `readRow(row, record)` fills a record that
// starts with its defaults; a table that cannot be read leaves the model as it was.
namespace TableRows {

// Whole table: every row in file order, handed over at once, replacing the model's content.
template <class Record, class Model, class ReadRow>
void wholeTable(const std::string& path, Model* model, ReadRow readRow) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    std::vector<Record> rows;
    for (const rapidjson::Value& row : document.GetArray()) {
        Record record;
        readRow(row, record);
        rows.push_back(std::move(record));
    }
    model->setData(std::move(rows));
}

// Keyed records: one record per row, filed by the model unless its id is already there.
template <class Elem, class Model, class ReadRow>
void keyedRecords(const std::string& path, Model* model, ReadRow readRow) {
    rapidjson::Document document;
    if (!model || !TableFile::load(path, document)) return;
    for (const rapidjson::Value& row : document.GetArray()) {
        auto elem = std::make_unique<Elem>();
        readRow(row, *elem);
        model->setData(std::move(elem));
    }
}

}  // namespace TableRows
