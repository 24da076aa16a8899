/*
 * Keeps a plan's points as fixed-size records in chunks, with their five texts packed one after
 * another in separate byte blocks. push_back adds up the stored sizes, takes that much room and
 * writes the texts; operator[] walks the same bytes again. The order of the texts and the form of
 * their lengths must therefore stay the same on both sides.
 */
#include <algorithm>
#include <cstring>

#include "kestrova/plan.h"

namespace kestrova {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

// Each text is stored after its length: one byte below 255, else 255 and four
// bytes (a control list's id may be long).
std::size_t StoredSize(std::string_view text) { return text.size() + (text.size() < 255 ? 1 : 5); }

char* Store(std::string_view text, char* at) {
  if (text.size() < 255) {
    *at++ = static_cast<char>(text.size());
  } else {
    *at++ = static_cast<char>(255);
    // A text of 300 bytes takes 305: the mark 255, four bytes of length and the text. The length
    // is copied bytewise because `at` may have any alignment.
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(at, &size, sizeof size);
    at += sizeof size;
  }
  // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

std::string_view Load(const char*& at) {
  // Read as unsigned: where char is signed, a length of 200 would otherwise turn negative and then
  // into a huge size.
  std::size_t size = static_cast<unsigned char>(*at++);
  if (size == 255) {
    std::uint32_t wide = 0;
    std::memcpy(&wide, at, sizeof wide);
    at += sizeof wide;
    size = wide;
  }
  const std::string_view text(at, size);
  at += size;
  return text;
}

}  // namespace

char* PlanPoints::Room(std::size_t bytes) {
  // What is left of the old block stays unused, so a point's texts lie in one piece. Blocks are
  // not resized, so the pointers kept in earlier records stay valid.
  if (bytes > m_left) {
    const std::size_t size = std::max(kBlockBytes, bytes);
    m_blocks.push_back(std::make_unique<char[]>(size));
    m_free = m_blocks.back().get();
    m_left = size;
  }
  char* const room = m_free;
  m_free += bytes;
  m_left -= bytes;
  return room;
}

void PlanPoints::push_back(const PlanPoint& point) {
  const std::string_view texts[] = {point.id, point.code, point.eastingText, point.northingText, point.heightText};
  std::size_t bytes = 0;
  for (const std::string_view text : texts) bytes += StoredSize(text);
  // Room for both first: a failure leaves the points as they were.
  if (m_size == m_chunks.size() * kChunkRecords) {
    // If Room fails after this, the new chunk stays but m_size is unchanged; the next call then
    // finds the chunk there and adds no second one.
    m_chunks.reserve(m_chunks.size() + 1);
    m_chunks.push_back(std::make_unique<Record[]>(kChunkRecords));
  }
  char* at = Room(bytes);
  m_chunks[m_size / kChunkRecords][m_size % kChunkRecords] = {
      {point.easting, point.northing, point.from, point.station}, at};
  for (const std::string_view text : texts) at = Store(text, at);
  ++m_size;
}

const PlanPoint PlanPoints::operator[](std::size_t index) const {
  const Record& record = RecordAt(index);
  PlanPoint point;
  point.easting = record.place.easting;
  point.northing = record.place.northing;
  point.station = record.place.station;
  point.from = record.place.from;
  const char* at = record.texts;
  point.id = Load(at);
  point.code = Load(at);
  point.eastingText = Load(at);
  point.northingText = Load(at);
  point.heightText = Load(at);
  return point;
}

}  // namespace kestrova
