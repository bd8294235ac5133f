#include "datafile/data_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/number_format.h"
#include "dos/name_rules.h"
#include "run/constants.h"

namespace fwgt::datafile {

bool IsCompatible(std::string_view signature_line) {
  return signature_line.starts_with(kProductName);
}

std::string SignatureToWrite() { return "FetchwrightCompendium v" + std::string(kVersionText); }

Stamp ReadLastEntryAndCount(fields::FieldReader& in) {
  Stamp last;
  last.date = console::WholeNumber(in.ReadNumber());
  last.time = console::WholeNumber(in.ReadNumber());
  in.ReadNumber();
  return last;
}

namespace {

using dos::IsControlByte;

void BlankControlBytes(std::string& text) {
  std::replace_if(text.begin(), text.end(), IsControlByte, ' ');
}

}  // namespace

DataFileReader::DataFileReader(dos::Dos& dos, std::string_view file,
                               std::function<void()> before_read)
    : in_(dos.OpenInput(file)) {
  in_.set_before_read(std::move(before_read));
  std::string signature;
  in_.ReadLineText(signature);
  compatible_ = IsCompatible(signature);
}

// Every line of a data file is one field: a record that begins with a quote (a hand edit, or
// a name a DOS copy took from the log as it stood) ends with its line rather than running on
// through the records after it.
Slot DataFileReader::ReadRecordSlot() {
  // Only the slot's 12 characters are kept, so only they need their control bytes blanked.
  Slot slot = MakeSlot(in_.ReadLineTextView(spare_));
  for (char& c : slot) {
    if (IsControlByte(c)) c = ' ';
  }
  return slot;
}

namespace {

constexpr std::size_t kWholeRecord = dos::kLongestName + 2;  // the slot and CR LF

// True when the record at p reads as its own 12 bytes: no blank or quote to begin it, no
// comma and no control byte in it, then CR LF. 16 bytes may be read.
bool IsWholeRecord(const char* p) {
  if (p[0] == ' ' || p[0] == '"' || p[12] != '\r' || p[13] != '\n') return false;
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
  const __m128i other = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
  return (_mm_movemask_epi8(_mm_or_si128(control, other)) & 0x0FFF) == 0;
#else
  return std::none_of(p, p + dos::kLongestName,
                      [](char c) { return IsControlByte(c) || c == ','; });
#endif
}

}  // namespace

long DataFileReader::TakeWholeRecords(Slot* slots, long room) {
  const std::string_view buffered = in_.Buffered();
  const char* p = buffered.data();
  // The buffer's last record is left to the field rule, which reads what follows it; so at
  // least 16 bytes stand after every record taken here.
  const long whole = std::min(room, static_cast<long>(buffered.size() / kWholeRecord) - 1);
  long n = 0;
  for (; n < whole && IsWholeRecord(p); ++n, p += kWholeRecord) {
    if (slots != nullptr) std::memcpy(slots[n].data(), p, dos::kLongestName);
  }
  in_.Skip(static_cast<std::size_t>(n) * kWholeRecord);
  return n;
}

Stamp DataFileReader::ReadHeader() { return ReadLastEntryAndCount(in_); }

DataFileRead ReadDataFile(dos::Dos& dos, std::string_view file, const ReadRequest& request,
                          const ReadProgress& progress) {
  DataFileRead read;
  long& records = read.loaded.records;
  // Each record begun is a step, told in bulk: every so many records, before each read of
  // the file (which a slow disk makes the user watch) and at every end of the read, a failed
  // one included, so the screen stands as if told record by record wherever it is seen.
  constexpr long kStepsAtOnce = 1024;
  long told = 0;
  auto tell = [&] {
    if (progress.steps && records > told) progress.steps(records - told);
    told = records;
  };
  DataFileReader reader(dos, file, [&] {
    tell();
    if (progress.before_read) progress.before_read();
  });
  if (!request.any_version && !reader.compatible()) {
    read.end = ReadEnd::kIncompatible;
    return read;
  }
  read.loaded.version = reader.version();
  read.loaded.stamp = reader.ReadHeader();
  try {
    while (!reader.AtEnd()) {
      // Records as a DOS copy writes them are taken as they stand, the others by the rule;
      // no more at once than the steps still to be told together.
      long room = std::min(request.room - records, kStepsAtOnce - (records - told));
      Slot* slots = nullptr;
      if (request.table != nullptr) {
        room = std::min(room, request.table->capacity() - records);
        if (room > 0) slots = &(*request.table)[records + 1];
      }
      const long whole = room > 0 ? reader.TakeWholeRecords(slots, room) : 0;
      if (whole > 0) {
        records += whole;
        if (records - told >= kStepsAtOnce) tell();
        continue;
      }
      if (++records > request.room) {
        read.end = ReadEnd::kTooManyRecords;
        tell();
        return read;
      }
      if (request.table != nullptr) {
        (*request.table)[records] = reader.ReadRecordSlot();
      } else {
        reader.SkipRecord();
      }
      if (records - told >= kStepsAtOnce) tell();
    }
  } catch (...) {
    tell();
    throw;
  }
  tell();
  if (request.table != nullptr) request.table->set_count(records);
  return read;
}

std::string HeaderText(Stamp last, long count) {
  return SignatureToWrite() + "\r\n" + console::NumberOut(last.date) + "\r\n" +
         console::NumberOut(last.time) + "\r\n" + console::NumberOut(count) + "\r\n";
}

bool IsTypedNameRecord(std::string_view record) {
  const std::string_view name = record.substr(0, record.find_last_not_of(' ') + 1);
  return !name.empty() && record.size() <= std::tuple_size_v<Slot> && !dos::BreaksField(name) &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return IsControlByte(c) || (c >= 'a' && c <= 'z'); });
}

std::string RecordText(std::string_view text) {
  std::string record(text);
  BlankControlBytes(record);
  return record;
}

namespace {

// Whether any of the eight bytes is a control byte: below a blank, or DEL.
bool AnyControlByte(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  const std::uint64_t del = bytes ^ (0x7F * kOnes);
  return ((((bytes - 0x20 * kOnes) & ~bytes) | ((del - kOnes) & ~del)) & kHighBits) != 0;
}

// Whether any record holds a control byte: the slots' bytes read sixteen (or eight) at a
// time, those of a last part that is shorter as if followed by blanks.
bool AnyControlByte(std::span<const Slot> records) {
  if (records.empty()) return false;
  const char* p = records.front().data();
  const std::size_t size = records.size() * sizeof(Slot);
  std::size_t at = 0;
#if defined(__SSE2__)
  __m128i found = _mm_setzero_si128();
  for (; at + 16 <= size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes));
    found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
  }
  if (_mm_movemask_epi8(found) != 0) return true;
#endif
  std::uint64_t word;
  for (; at + sizeof word <= size; at += sizeof word) {
    std::memcpy(&word, p + at, sizeof word);
    if (AnyControlByte(word)) return true;
  }
  char last[sizeof word];
  std::memset(last, ' ', sizeof last);
  std::memcpy(last, p + at, size - at);
  std::memcpy(&word, last, sizeof word);
  return AnyControlByte(word);
}

}  // namespace

void WriteRecords(dos::OutputFile& out, std::span<const Slot> records, std::string_view before) {
  static_assert(sizeof(Slot) == dos::kLongestName, "the slots lie one after the other");
  // The records in one piece of text after `before`, written at once: each its 12 bytes and
  // CR LF, and a control byte (a tab, say) a blank, which the records seldom hold: they are
  // looked at all together first.
  const bool plain = !AnyControlByte(records);
  const std::size_t size = before.size() + records.size() * kWholeRecord;
  const auto text = std::make_unique_for_overwrite<char[]>(size);
  char* p = std::copy(before.begin(), before.end(), text.get());
  for (const Slot& record : records) {
    std::memcpy(p, record.data(), record.size());
    if (!plain) std::replace_if(p, p + record.size(), IsControlByte, ' ');
    p[kWholeRecord - 2] = '\r';
    p[kWholeRecord - 1] = '\n';
    p += kWholeRecord;
  }
  out.Write({text.get(), size});
}

}  // namespace fwgt::datafile
