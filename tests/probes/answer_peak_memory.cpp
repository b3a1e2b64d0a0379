#include <sys/resource.h>
#include <cstdio>
#include <cstring>

#include <QString>

#include "info/api_key.h"
#include "info/safe_text.h"

namespace {

long peakResidentKb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The largest hostile answers the 8 MB body limit lets through, as text.
QString floodNamed(const char* name)
{
    if (std::strcmp(name, "newlines") == 0)
        return QString(4'000'000, u'\n');
    if (std::strcmp(name, "combining") == 0) {
        // Made in place: a temporary copy would raise the peak before the measurement.
        QString text(4'000'001, QChar(0x0301));
        text[0] = u'a';
        return text;
    }
    if (std::strcmp(name, "bidi") == 0)
        return QString(QStringLiteral("\u202E\u202Dx")).repeated(1'300'000);
    return {};
}

}  // namespace

// Builds one flood, then makes it what the panel shows (cleaned, cut, key
// masked) and prints "<text KB> <peak KB before> <peak KB after> <shown
// characters>", so a test can see what showing it took beyond holding it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: answer_peak_memory newlines|combining|bidi\n");
        return 2;
    }
    const QString flood = floodNamed(argv[1]);
    if (flood.isEmpty()) {
        std::fprintf(stderr, "unknown flood %s\n", argv[1]);
        return 2;
    }
    const long before = peakResidentKb();
    const QString shown = lumivex::info::withoutKey(lumivex::info::panelSafeAnswer(flood),
                                                    QStringLiteral("sk-SECRET-4f9a2b7c1d"));
    std::printf("%lld %ld %ld %lld\n", static_cast<long long>(flood.size()) * 2 / 1024, before,
                peakResidentKb(), static_cast<long long>(shown.size()));
    return 0;
}
