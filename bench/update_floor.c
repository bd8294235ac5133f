/* The floor the bench measures `fwgt /U` against: the same update of the bench's directory,
 * done as plainly and quickly as C and the C library allow. It takes the same locks (the
 * directory's advisory lock, and both the advisory and the POSIX lock of .fwgt.lock opened for
 * writing, refusing a network file system it cannot vouch for), lists the directory once under
 * them to clear leftover temporary files, writes the same bytes to both lists and the same
 * line to its output, makes the same back-ups the same way (each a second link to the old
 * file, renamed to its name once the new files are in place), checks before replacing a list
 * that it is still the file read and not read-only, writes both lists to temporary files
 * (each started on its way to the disk as it is written, so that one journal commit takes
 * both), syncs each and renames it into place, writes .fwgt.marks with the same bytes to a
 * temporary file (started on its way too), syncs the directory, then syncs the marks, renames
 * them and syncs the directory again. It knows only what the
 * bench's directories hold: names that need no repair, no restrictions, no back-up question,
 * marks that no longer count; anything else stops it with status 2. Built static, so that
 * starting it costs no dynamic loader. */

#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/vfs.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

enum { kSlot = 12, kLogBuffer = 256 * 1024 };

typedef struct {
  char c[kSlot];
} Slot;

typedef struct {
  const char* file;
  const char* backup;
  int by_extension;
  Slot* slots; /* the records, then the new names */
  long records, count, room;
  long date, time;         /* the last entry as loaded */
  long long day;           /* the loaded date as comparable across the century */
  long new_date, new_time; /* the last entry taken */
  long duplicates;
  struct stat read; /* the file as it was read */
  char* text;       /* the file to write */
  size_t size;
} List;

static void Fail(const char* what) {
  fprintf(stderr, "update_floor: %s\n", what);
  exit(2);
}

static char* ReadWhole(const char* name, size_t* size, struct stat* read_as) {
  int fd = open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) Fail(name);
  if (read_as != NULL) *read_as = st;
  char* text = malloc((size_t)st.st_size + 1);
  size_t got = 0;
  ssize_t n;
  while ((n = read(fd, text + got, (size_t)st.st_size + 1 - got)) > 0) got += (size_t)n;
  close(fd);
  text[got] = '\0';
  *size = got;
  return text;
}

/* The next line of text at *p (up to its CR LF), or NULL at the end. */
static char* NextLine(char** p, char* end, size_t* length) {
  if (*p >= end) return NULL;
  char* line = *p;
  char* cr = memchr(line, '\r', (size_t)(end - line));
  char* stop = cr != NULL ? cr : end;
  *length = (size_t)(stop - line);
  *p = stop + (stop < end && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
  return line;
}

static long long DayNumber(long date) {
  if (date <= 0) return date;
  return (date / 10000 >= 80 ? 19000000LL : 20000000LL) + date;
}

static void Load(List* list, long capacity) {
  size_t size, length;
  char* text = ReadWhole(list->file, &size, &list->read);
  char* p = text;
  char* end = text + size;
  char* line = NextLine(&p, end, &length);
  if (line == NULL || length < 21 || memcmp(line, "FetchwrightCompendium", 21) != 0) {
    Fail("not a data file");
  }
  long header[3];
  for (int i = 0; i < 3; ++i) {
    line = NextLine(&p, end, &length);
    if (line == NULL) Fail("short header");
    header[i] = strtol(line, NULL, 10);
  }
  list->date = header[0];
  list->time = header[1];
  list->day = DayNumber(list->date);
  list->room = capacity;
  list->slots = malloc((size_t)capacity * sizeof(Slot));
  list->records = 0;
  while ((line = NextLine(&p, end, &length)) != NULL) {
    if (list->records == capacity) Fail("capacity");
    Slot* s = &list->slots[list->records++];
    memset(s->c, ' ', kSlot);
    memcpy(s->c, line, length < kSlot ? length : kSlot);
  }
  list->count = list->records;
  free(text);
}

/* The extension key of a slot: after its first dot up to its first blank. */
static int KeyOf(const Slot* s, const char** key) {
  const char* dot = memchr(s->c, '.', kSlot);
  if (dot == NULL) return -1;
  const char* blank = memchr(dot + 1, ' ', (size_t)(s->c + kSlot - dot - 1));
  *key = dot + 1;
  return (int)((blank != NULL ? blank : s->c + kSlot) - dot - 1);
}

static int CompareAlpha(const void* x, const void* y) { return memcmp(x, y, kSlot); }

static int CompareExtension(const void* x, const void* y) {
  const char *xk = NULL, *yk = NULL;
  int xn = KeyOf(x, &xk), yn = KeyOf(y, &yk);
  if ((xn < 0) != (yn < 0)) return xn < 0 ? -1 : 1;
  if (xn >= 0) {
    int c = memcmp(xk, yk, (size_t)(xn < yn ? xn : yn));
    if (c != 0) return c;
    if (xn != yn) return xn < yn ? -1 : 1;
  }
  return memcmp(x, y, kSlot);
}

/* The lists a reading of the log takes names into, and the earlier of their last entries. */
typedef struct {
  List* lists;
  int count;
  long long day;
  long time;
} Reading;

static int After(long long day, long time, long long since_day, long since_time) {
  return day > since_day || (day == since_day && time > since_time);
}

/* Takes one download field of the log into every list it is newer than. */
static void TakeField(const char* f, size_t n, const Reading* r) {
  if (n < 30 || memcmp(f + 19, "Receive", 7) != 0 || memcmp(f + n - 7, "success", 7) != 0) {
    return;
  }
  const long date = (f[15] - '0') * 100000L + (f[16] - '0') * 10000L + (f[9] - '0') * 1000L +
                    (f[10] - '0') * 100L + (f[12] - '0') * 10L + (f[13] - '0');
  const long time = (f[0] - '0') * 100000L + (f[1] - '0') * 10000L + (f[3] - '0') * 1000L +
                    (f[4] - '0') * 100L + (f[6] - '0') * 10L + (f[7] - '0');
  const long long day = DayNumber(date);
  if (!After(day, time, r->day, r->time)) return;
  const char* p1 = memchr(f + 19, ' ', n - 19);
  if (p1 == NULL) return;
  const char* name = p1 + 1;
  const char* p2 = memchr(name, ' ', (size_t)(f + n - name));
  const size_t length = (size_t)((p2 != NULL ? p2 : f + n) - name);
  if (length == 0 || (length == 1 && name[0] == '.')) return;
  if (length > kSlot || memchr(name, '*', length) != NULL) Fail("a name needs repair");
  for (int i = 0; i < r->count; ++i) {
    List* l = &r->lists[i];
    if (!After(day, time, l->day, l->time)) continue;
    if (l->count == l->room) Fail("capacity");
    Slot* s = &l->slots[l->count++];
    memset(s->c, ' ', kSlot);
    for (size_t k = 0; k < length; ++k) {
      s->c[k] = name[k] >= 'a' && name[k] <= 'z' ? (char)(name[k] - 'a' + 'A') : name[k];
    }
    l->new_date = date;
    l->new_time = time;
  }
}

/* Reads the log once for every list, field by field: a line (CR LF ends it) or its parts
 * between commas. The buffer is searched 64 bytes at a time for line feeds and commas. */
static void ReadLog(const char* name, List* lists, int count) {
  Reading r = {lists, count, lists[0].day, lists[0].time};
  for (int i = 1; i < count; ++i) {
    if (After(r.day, r.time, lists[i].day, lists[i].time))
      r.day = lists[i].day, r.time = lists[i].time;
  }
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(name);
  char* buffer = malloc(kLogBuffer);
  size_t held = 0;
  for (;;) {
    ssize_t got = read(fd, buffer + held, kLogBuffer - held);
    if (got < 0) Fail(name);
    held += (size_t)got;
    const char* field = buffer;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), comma = _mm_set1_epi8(',');
    for (; i + 64 <= held; i += 64) {
      uint64_t stops = 0;
      for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128((const __m128i*)(buffer + i) + k);
        const unsigned part = (unsigned)_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, comma)));
        stops |= (uint64_t)part << (16 * k);
      }
      while (stops != 0) {
        const char* stop = buffer + i + __builtin_ctzll(stops);
        stops &= stops - 1;
        const size_t n = (size_t)(stop - field);
        TakeField(field, n > 0 && *stop == '\n' && stop[-1] == '\r' ? n - 1 : n, &r);
        field = stop + 1;
      }
    }
#endif
    for (; i < held; ++i) {
      const char* stop = buffer + i;
      if (*stop == '\n' || *stop == ',') {
        const size_t n = (size_t)(stop - field);
        TakeField(field, n > 0 && *stop == '\n' && stop[-1] == '\r' ? n - 1 : n, &r);
        field = stop + 1;
      }
    }
    const size_t rest = (size_t)(buffer + held - field);
    if (got == 0) {
      TakeField(field, rest > 0 && field[rest - 1] == '\r' ? rest - 1 : rest, &r);
      break;
    }
    if (rest == kLogBuffer) Fail("a log line longer than the buffer");
    memmove(buffer, field, rest);
    held = rest;
  }
  free(buffer);
  close(fd);
}

/* Sorts the new names, merges them into the records and removes every duplicate, then lays
 * out the file's text. */
static void MergeAndLayOut(List* l) {
  int (*compare)(const void*, const void*) = l->by_extension ? CompareExtension : CompareAlpha;
  Slot* names = l->slots + l->records;
  const long n = l->count - l->records;
  qsort(names, (size_t)n, sizeof(Slot), compare);
  Slot* merged = malloc((size_t)l->count * sizeof(Slot));
  long out = 0, a = 0, b = 0;
  while (a < l->records || b < n) {
    const Slot* next = b == n || (a < l->records && compare(&l->slots[a], &names[b]) <= 0)
                           ? &l->slots[a++]
                           : &names[b++];
    if (out > 0 && memcmp(&merged[out - 1], next, kSlot) == 0) continue;
    merged[out++] = *next;
  }
  l->duplicates = l->count - out;
  l->text = malloc(64 + (size_t)out * (kSlot + 2));
  int header = sprintf(l->text, "FetchwrightCompendium v3.01\r\n %ld \r\n %ld \r\n %ld \r\n",
                       l->new_date, l->new_time, out);
  char* p = l->text + header;
  for (long i = 0; i < out; ++i, p += kSlot + 2) {
    memcpy(p, merged[i].c, kSlot);
    p[kSlot] = '\r';
    p[kSlot + 1] = '\n';
  }
  l->size = (size_t)(p - l->text);
  free(merged);
}

static void TempName(char* out, const char* name) { sprintf(out, ".%s.floor", name); }

/* The directory's locks, held to the exit: its advisory lock, then the lock file's advisory
 * and POSIX (open file description) locks. A network file system, where the POSIX lock alone
 * keeps other machines out and the floor does not judge the mount, stops it. */
static void Lock(void) {
  const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int file =
      open(".fwgt.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat st;
  struct statfs where;
  if (dir < 0 || file < 0 || fstat(file, &st) != 0 || !S_ISREG(st.st_mode) ||
      fstatfs(dir, &where) != 0) {
    Fail("the lock file");
  }
  if (where.f_type == 0x6969 || where.f_type == (long)0xFF534D42 ||
      where.f_type == (long)0xFE534D42) {
    Fail("a network file system");
  }
  struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
  if (flock(dir, LOCK_EX | LOCK_NB) != 0 || flock(file, LOCK_EX | LOCK_NB) != 0 ||
      fcntl(file, F_OFD_SETLK, &whole) != 0) {
    Fail("locked");
  }
}

/* One listing under the locks, which also makes a network client's names fresh: the
 * temporary files a killed run left are removed. */
static void ClearLeftovers(void) {
  DIR* d = opendir(".");
  if (d == NULL) Fail("the directory");
  struct dirent* e;
  while ((e = readdir(d)) != NULL) {
    const size_t n = strlen(e->d_name);
    if (n > 7 && e->d_name[0] == '.' && strcmp(e->d_name + n - 6, ".floor") == 0) {
      unlink(e->d_name);
    }
  }
  closedir(d);
}

/* The file, whole, or NULL when there is none. */
static char* ReadIfThere(const char* name, size_t* size, struct stat* read_as) {
  struct stat st;
  if (lstat(name, &st) != 0) return NULL;
  return ReadWhole(name, size, read_as);
}

/* Stops the floor where an old marks file says more than it knows: marks of a list that
 * still count (the list holds at least what they were written with), or of a list it does not
 * write, which fwgt would keep. */
static void CheckOldMarks(const char* text, const List* lists, const int* written) {
  for (const char* line = text; line != NULL && *line != '\0';) {
    char file[16];
    long date, time, records;
    if (sscanf(line, "list %15s %ld %ld %ld", file, &date, &time, &records) == 4) {
      for (int i = 0; i < 2; ++i) {
        const List* l = &lists[i];
        if (strcmp(file, l->file) != 0) continue;
        if (!written[i]) Fail("marks of a list not written");
        const long long day = DayNumber(date);
        if (l->records >= records && !After(day, time, l->day, l->time)) Fail("marks that count");
      }
    }
    line = strchr(line, '\n');
    if (line != NULL) ++line;
  }
}

/* A machine's name or a path as one word of a marks line: '%', blanks and control bytes as %HH. */
static char* Word(char* out, const char* text) {
  for (const unsigned char* p = (const unsigned char*)text; *p != '\0'; ++p) {
    if (*p <= ' ' || *p == 0x7F || *p == '%') {
      out += sprintf(out, "%%%02X", *p);
    } else {
      *out++ = (char)*p;
    }
  }
  return out;
}

/* Writes a whole file to the temporary name, with the mode and owner of the file it replaces,
 * and starts it on its way to the disk; its sync (Synced) and rename are the caller's. */
static int Written(const char* temp, const char* text, size_t size, const struct stat* was) {
  const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) Fail("write");
  if (was != NULL && (fchown(fd, was->st_uid, was->st_gid) != 0 ||
                      fchmod(fd, was->st_mode & 07777) != 0)) {
    Fail("the file's owner");
  }
  sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  return fd;
}

static void Synced(int fd) {
  if (fsync(fd) != 0 || close(fd) != 0) Fail("sync");
}

static void SyncDirectory(void) {
  const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) Fail("directory sync");
  close(dir);
}

int main(void) {
  size_t size;
  char* setup = ReadWhole("setup.fwx", &size, NULL);
  char* p = setup;
  char* end = setup + size;
  char* lines[8];
  size_t lengths[8];
  for (int i = 0; i < 8; ++i) {
    lines[i] = NextLine(&p, end, &lengths[i]);
    if (lines[i] == NULL) Fail("short setup.fwx");
    lines[i][lengths[i]] = '\0';
  }
  char log[512];
  snprintf(log, sizeof log, "%s%s%s", lines[1], lengths[1] > 0 ? "/" : "", lines[0]);
  const long capacity = strtol(lines[2], NULL, 10);
  const int sort = strcmp(lines[4], "ENABLED") == 0;
  const int backup = strcmp(lines[5], "YES") == 0;
  if (backup && strcmp(lines[6], "no") != 0) Fail("a back-up question");
  if (strtol(lines[7], NULL, 10) < 0) Fail("setup.fwx");

  Lock();
  ClearLeftovers();
  struct stat marks_was;
  size_t marks_size = 0;
  char* old_marks = ReadIfThere(".fwgt.marks", &marks_size, &marks_was);

  List lists[2] = {{.file = "ALPHA.FWX", .backup = "ALPHA.BAK", .by_extension = 0},
                   {.file = "EXTEN.FWX", .backup = "EXTEN.BAK", .by_extension = 1}};
  const int count = sort ? 2 : 1;
  for (int i = 0; i < count; ++i) Load(&lists[i], capacity);
  ReadLog(log, lists, count);

  char temp[2][64], backup_temp[2][64];
  int written[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    List* l = &lists[i];
    if (l->count == l->records) continue;
    written[i] = 1;
    MergeAndLayOut(l);
  }
  CheckOldMarks(old_marks, lists, written);
  /* Each list replaced is still the file read, and not read-only. */
  for (int i = 0; i < count; ++i) {
    const List* l = &lists[i];
    struct stat now;
    if (!written[i]) continue;
    if (stat(l->file, &now) != 0 || now.st_dev != l->read.st_dev ||
        now.st_ino != l->read.st_ino || now.st_size != l->read.st_size ||
        now.st_mtim.tv_sec != l->read.st_mtim.tv_sec ||
        now.st_mtim.tv_nsec != l->read.st_mtim.tv_nsec) {
      Fail("a list changed since it was read");
    }
    if ((now.st_mode & S_IWUSR) == 0) Fail("a read-only list");
    if (backup) {
      TempName(backup_temp[i], l->backup);
      if (link(l->file, backup_temp[i]) != 0) Fail("back-up");
    }
  }
  int fds[2] = {-1, -1};
  for (int i = 0; i < count; ++i) {
    if (!written[i]) continue;
    TempName(temp[i], lists[i].file);
    fds[i] = Written(temp[i], lists[i].text, lists[i].size, &lists[i].read);
  }
  for (int i = 0; i < count; ++i) {
    if (written[i]) Synced(fds[i]);
  }
  for (int i = 0; i < count; ++i) {
    if (written[i] && rename(temp[i], lists[i].file) != 0) Fail("rename");
  }
  for (int i = 0; i < count; ++i) {
    if (written[i] && backup && rename(backup_temp[i], lists[i].backup) != 0) Fail("rename");
  }

  /* Each list written marks what it took from this machine's log, its old marks no longer
   * counting; the marks take their name only once the lists' renames last. */
  if (!written[0] && !written[1]) SyncDirectory();
  if (written[0] || written[1]) {
    struct utsname machine;
    char cwd[4096];
    if (uname(&machine) != 0 || getcwd(cwd, sizeof cwd) == NULL) Fail("the log's name");
    char path[8192];
    snprintf(path, sizeof path, "%s%s%s", log[0] == '/' ? "" : cwd, log[0] == '/' ? "" : "/", log);
    char* marks = malloc(64 + 2 * (128 + 3 * (strlen(machine.nodename) + strlen(path))));
    char* m = marks + sprintf(marks, "FetchwrightCompendium log marks\r\n");
    for (int i = 0; i < 2; ++i) {
      const List* l = &lists[i];
      if (!written[i]) continue;
      m += sprintf(m, "list %s %ld %ld %ld %ld %ld\r\nmark %s %ld %ld ", l->file, l->new_date,
                   l->new_time, l->count - l->duplicates, l->date, l->time, l->file, l->new_date,
                   l->new_time);
      m = Word(m, machine.nodename);
      *m++ = ' ';
      m = Word(m, path);
      *m++ = '\r';
      *m++ = '\n';
    }
    const int fd = Written("..fwgt.marks.floor", marks, (size_t)(m - marks),
                           old_marks ? &marks_was : NULL);
    SyncDirectory();
    Synced(fd);
    if (rename("..fwgt.marks.floor", ".fwgt.marks") != 0) Fail("rename");
    SyncDirectory();
  }
  /* The count an update leaves: with both lists, what the alphabetical list took less what
   * the extension list found recorded already; with one, what it took less its duplicates. */
  const List* alpha = &lists[0];
  const List* exten = &lists[1];
  long taken = 0;
  if (!sort) {
    taken = written[0] ? alpha->count - alpha->records - alpha->duplicates : 0;
  } else if (written[1]) {
    taken = (written[0] ? alpha->count - alpha->records : exten->count - exten->records) -
            exten->duplicates;
  }
  printf("Data update completed.  Download filenames retrieved: %ld\n", taken);
  return 0;
}
