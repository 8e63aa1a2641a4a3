#pragma once
// Rows shaped like the demonstration program's persons: an identifier and
// five short texts, drawn from small vocabularies as real data repeats.

#include <QString>

#include <array>
#include <random>
#include <vector>

namespace bench {

using TPersonRow = std::array<QString, 6>;

inline std::vector<TPersonRow> MakePersons(int Count, unsigned Seed = 7) {
  static const char* const first[] = {"Anna", "Bernd", "Clara", "David", "Emil", "Frieda",
                                      "Gustav", "Hanna", "Ida", "Jonas", "Karla", "Lukas"};
  static const char* const last[] = {"Meyer", "Schulz", "Wagner", "Becker", "Hoffmann",
                                     "Koch", "Richter", "Klein", "Wolf", "Neumann"};
  static const char* const city[] = {"Berlin", "Hamburg", "Munich", "Cologne", "Frankfurt",
                                     "Stuttgart", "Leipzig", "Dresden"};
  static const char* const job[] = {"Engineer", "Teacher", "Nurse", "Designer", "Clerk",
                                    "Driver", "Chef"};
  std::mt19937 random(Seed);
  // One shared buffer per vocabulary word, as a tree filled from a data set has.
  auto words = [](const auto& List) {
    std::vector<QString> out;
    for (const char* w : List) out.push_back(QString::fromLatin1(w));
    return out;
  };
  const std::vector<QString> f = words(first), l = words(last), c = words(city), j = words(job);
  std::vector<TPersonRow> rows(static_cast<size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    TPersonRow& r = rows[size_t(i)];
    r[0] = QString::number(100000 + i);
    r[1] = f[random() % f.size()];
    r[2] = l[random() % l.size()];
    r[3] = c[random() % c.size()];
    r[4] = j[random() % j.size()];
    r[5] = QString::number(1900 + random() % 110);
  }
  return rows;
}

}  // namespace bench
