/*
 * Turns a JSON list of charts into CorpusChart records for the tests to measure traces against.
 * corpus_charts() reads the list, parses it with json_of() and makes one record per entry of
 * "charts", in the list's order.
 */
#include "tests/tools/chart_corpus.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include "tests/support/scratch_folder.h"

namespace trazel {

// After a parse error the caller gets an empty object, from which corpus_charts() makes an empty
// vector.
QJsonObject json_of(const std::string& text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

std::vector<CorpusChart> corpus_charts(const std::string& list) {
  // File names in a list are relative to the list: "axes/axes.json" gives the prefix "axes/",
  // "charts.json" an empty one.
  const std::size_t folder_end = list.rfind('/');
  const std::string folder = folder_end == std::string::npos ? "" : list.substr(0, folder_end + 1);
  std::vector<CorpusChart> result;
  for (const QJsonValue value : json_of(read_text(kChartsFolder + list))["charts"].toArray()) {
    const QJsonObject chart = value.toObject();
    const QJsonObject frame = chart["frame"].toObject();
    // The values are matched to fields by position, so their order must follow CorpusChart and
    // Axis; bottom precedes top.
    result.push_back(
        CorpusChart{folder + chart["file"].toString().toStdString(),
                    chart["program"].toString().toStdString(),
                    chart["colour"].toString().toStdString(),
                    chart["function"].toString().toStdString(),
                    chart["width"].toInt(),
                    chart["antialiased"].toBool(),
                    {chart["x_min"].toDouble(), chart["x_max"].toDouble(), chart["log_x"].toBool(),
                     frame["left"].toDouble(), frame["right"].toDouble()},
                    {chart["y_min"].toDouble(), chart["y_max"].toDouble(), chart["log_y"].toBool(),
                     frame["bottom"].toDouble(), frame["top"].toDouble()}});
  }
  return result;
}

}  // namespace trazel
