/* Stands in for the keyboard and name-base libraries. It has one keyboard with lamps, and no _TPutActive.
 *
 * Keys can be fed from outside: when KESTROVA_FAKE_KEYS names a FIFO, each line written to it is "fk CODE" (a
 * command of the function keyboard) or "kb1 WORD" (a key word of the keyboard with lamps), numbers in hex. That
 * keyboard reports a key waiting (0x200) only while one waits. */

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kQueueLength = 64, kKeyWaiting = 0x200, kLedKeyboardConnected = 4 };

struct Queue {
    unsigned words[kQueueLength];
    int first;
    int count;
};

static int command = 0;
static char last_string[32];
static int lamps = -1;
static int window_position = -1;

static struct Queue function_keys;
static struct Queue keyboard_one;
static int fifo = -1;
static char pending[256];
static size_t pending_length = 0;

static void Push(struct Queue* queue, unsigned word) {
    if (queue->count == kQueueLength) return;
    queue->words[(queue->first + queue->count++) % kQueueLength] = word;
}

static unsigned Pop(struct Queue* queue) {
    if (queue->count == 0) return 0;
    const unsigned word = queue->words[queue->first];
    queue->first = (queue->first + 1) % kQueueLength;
    --queue->count;
    return word;
}

static void TakeLine(const char* line) {
    char kind[8];
    unsigned word = 0;
    if (sscanf(line, "%7s %x", kind, &word) != 2) return;
    if (strcmp(kind, "fk") == 0) Push(&function_keys, word);
    if (strcmp(kind, "kb1") == 0) Push(&keyboard_one, word);
}

/* Takes what has been written to the FIFO since, without waiting. */
static void ReadFifo(void) {
    if (fifo < 0) {
        const char* path = getenv("KESTROVA_FAKE_KEYS");
        if (!path || !*path) return;
        /* Opened for writing too, so that it never reads an end when the writer closes. */
        fifo = open(path, O_RDWR | O_NONBLOCK);
        if (fifo < 0) return;
    }
    for (;;) {
        const ssize_t got = read(fifo, pending + pending_length, sizeof pending - 1 - pending_length);
        if (got <= 0) return;
        pending_length += (size_t)got;
        pending[pending_length] = '\0';
        char* end;
        while ((end = strchr(pending, '\n')) != NULL) {
            *end = '\0';
            TakeLine(pending);
            pending_length -= (size_t)(end + 1 - pending);
            memmove(pending, end + 1, pending_length + 1);
        }
        if (pending_length == sizeof pending - 1) pending_length = 0; /* A line that long is nonsense. */
    }
}

/* The names are those that the console looks up in the real libraries. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
int _KEYPANELGetStat(void) { return 2; }
int _KEYPANELGetCmd(void) {
    const int taken = command;
    command = 0;
    if (taken != 0) return taken;
    ReadFifo();
    return (int)Pop(&function_keys);
}
void _KEYPANELPutString(const char* text) { snprintf(last_string, sizeof last_string, "%s", text); }
/* For the tests alone. */
void FakeCommand(int code) { command = code; }
const char* FakeLastString(void) { return last_string; }
void FakeKeyWord(unsigned word) { Push(&keyboard_one, word); }

int _TKKBGetStat(void) {
    ReadFifo();
    return kLedKeyboardConnected | (keyboard_one.count > 0 ? kKeyWaiting : 0);
}
void _TKKBPutLedCmd(int bits) { lamps = bits; }
/* The last lamps, while no key waits. */
int _TKKBGetKB(void) { return keyboard_one.count > 0 ? (int)Pop(&keyboard_one) : lamps; }

void _TPutLimit(void) {}
void _TPut_Cursor(void) {}
static int mark_longitude = 0;
static int mark_latitude = 0;
void _TGetMark(int* longitude, int* latitude) {
    *longitude = mark_longitude;
    *latitude = mark_latitude;
}
/* For the tests alone. */
void FakeMark(int longitude, int latitude) {
    mark_longitude = longitude;
    mark_latitude = latitude;
}
void _TPutWPos(int first, int second) { window_position = first + second; }
int _TGetActive(void) { return window_position; }
/* NOLINTEND(bugprone-reserved-identifier) */
