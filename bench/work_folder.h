#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <string>

namespace lumivex::bench {

// A throw-away working folder laid out as the viewer expects: a Hip.csv and
// a MessierImage/ folder holding a JPEG for M42, 170x170 unless rewritten.
class WorkFolder {
public:
    explicit WorkFolder(const std::string& catalogueText);

    std::string cataloguePath() const;
    void writeObjectPicture(int sidePx) const;
    // Makes this the current folder, where the viewer looks for its files.
    void enter() const;
    // The folder itself, where a window made here keeps its files.
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The bundled catalogue, read once.
const std::string& bundledCatalogueText();

inline constexpr std::size_t kMillionRows = 1'000'000;

// Made on first use and kept until the program ends: one folder with the
// bundled catalogue, one with a synthetic catalogue of a million stars.
const WorkFolder& bundledFolder();
const WorkFolder& millionRowFolder();
// Ten million rows: the bundled stars and faint ones no chart draws.
inline constexpr std::size_t kTenMillionRows = 10'000'000;
const WorkFolder& tenMillionFaintRowFolder();

}  // namespace lumivex::bench
