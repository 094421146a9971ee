/* Stands in for the keyboard, camera and name-base libraries of the bridge hardware: the function keyboard, two
 * keyboards with lamps, a pan-and-tilt camera controller, and the name-base link without _TPutActive. Built without
 * KEYPANELSIM_FULL it has one keyboard with lamps and no camera, as a smaller panel's library has.
 *
 * Keys can be fed from outside: when KESTROVA_FAKE_KEYS names a FIFO, each line written to it is "fk CODE" (a
 * command of the function keyboard), "kb1 WORD" or "kb2 WORD" (a key word of a keyboard with lamps), numbers in hex.
 * A keyboard reports a key waiting (0x200) only while one waits.
 *
 * When KEYPANELSIM_LOG names a file, every command that the console gives is appended to it as a line:
 * "kb1 lamps HEX", "kb2 lamps HEX", "camera cmd N", "camera target TEXT", "camera object NAME|DESCRIPTION",
 * "camera pan reset N", "string TEXT".
 *
 * KEYPANELSIM_FAULTS holds words, separated by blanks, for the faults of real equipment:
 *   hold1, hold2        that keyboard drives its lamps itself (status bit 0x400), and takes no lamp commands
 *   unplugged2          the second keyboard is not connected
 *   camera-error=N      once switched on, the camera reports the error N (status 17)
 *   camera-lost         once switched on, the camera is ready for one look and then drops to status 0
 *   garbled-fov         the camera's field of view and direction is not three numbers
 *   panel-off           the function keyboard is not connected (status 0)
 *
 * Setup's hand-back of the keyboard's serial port is logged as "serial port N". */

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum {
    kQueueLength = 64,
    kKeyWaiting = 0x200,
    kNoLedCommands = 0x400,
    kLedKeyboardConnected = 4,
    kPanelConnected = 2,
    kCameraOff = 0,
    kCameraReady = 7,
    kCameraFailed = 17,
};

struct Queue {
    unsigned words[kQueueLength];
    int first;
    int count;
};

struct LampKeyboard {
    struct Queue keys;
    int lamps;
    int lamp_commands;
    int held;
    int unplugged;
    const char* name;
};

static int command = 0;
static char last_string[32];
static int window_position = -1;

static struct Queue function_keys;
static struct LampKeyboard keyboards[2] = {{.lamps = -1, .name = "kb1"}, {.lamps = -1, .name = "kb2"}};
static int fifo = -1;
static char pending[256];
static size_t pending_length = 0;

static int faults_read = 0;
static int camera_error = 0;
static int camera_lost = 0;
static int garbled_fov = 0;
static int panel_off = 0;

static int camera_status = kCameraOff;
static double camera_pan = 45.0;
static char camera_target[32];
static char camera_object[96];
static int camera_pan_reset = 0;
static int camera_command = 0;

static void Log(const char* format, const char* text, int number) {
    const char* path = getenv("KEYPANELSIM_LOG");
    if (!path || !*path) return;
    FILE* log = fopen(path, "a");
    if (!log) return;
    if (text)
        fprintf(log, format, text);
    else
        fprintf(log, format, number);
    fputc('\n', log);
    fclose(log);
}

static void ReadFaults(void) {
    if (faults_read) return;
    faults_read = 1;
    const char* faults = getenv("KEYPANELSIM_FAULTS");
    if (!faults) return;
    char copy[256];
    snprintf(copy, sizeof copy, "%s", faults);
    for (char* word = strtok(copy, " "); word; word = strtok(NULL, " ")) {
        if (strcmp(word, "hold1") == 0) keyboards[0].held = 1;
        if (strcmp(word, "hold2") == 0) keyboards[1].held = 1;
        if (strcmp(word, "unplugged2") == 0) keyboards[1].unplugged = 1;
        if (strcmp(word, "camera-lost") == 0) camera_lost = 1;
        if (strcmp(word, "garbled-fov") == 0) garbled_fov = 1;
        if (strcmp(word, "panel-off") == 0) panel_off = 1;
        if (strncmp(word, "camera-error=", 13) == 0) camera_error = atoi(word + 13);
    }
}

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
    if (strcmp(kind, "kb1") == 0) Push(&keyboards[0].keys, word);
    if (strcmp(kind, "kb2") == 0) Push(&keyboards[1].keys, word);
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

static int KeyboardStatus(struct LampKeyboard* keyboard) {
    ReadFaults();
    ReadFifo();
    if (keyboard->unplugged) return 0;
    return kLedKeyboardConnected | (keyboard->keys.count > 0 ? kKeyWaiting : 0) | (keyboard->held ? kNoLedCommands : 0);
}

static void PutLamps(struct LampKeyboard* keyboard, int bits) {
    keyboard->lamps = bits;
    ++keyboard->lamp_commands;
    char line[32];
    snprintf(line, sizeof line, "%s lamps %%x", keyboard->name);
    Log(line, NULL, bits);
}

/* The last lamps, while no key waits. */
static int KeyWord(struct LampKeyboard* keyboard) {
    return keyboard->keys.count > 0 ? (int)Pop(&keyboard->keys) : keyboard->lamps;
}

/* The names are those that the console looks up in the real libraries. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
int _KEYPANELGetStat(void) {
    ReadFaults();
    return panel_off ? 0 : kPanelConnected;
}
void _KEYPANELPutSPort(int port) { Log("serial port %d", NULL, port); }
int _KEYPANELGetCmd(void) {
    const int taken = command;
    command = 0;
    if (taken != 0) return taken;
    ReadFifo();
    return (int)Pop(&function_keys);
}
void _KEYPANELPutString(const char* text) {
    snprintf(last_string, sizeof last_string, "%s", text);
    Log("string %s", text, 0);
}

int _TKKBGetStat(void) { return KeyboardStatus(&keyboards[0]); }
void _TKKBPutLedCmd(int bits) { PutLamps(&keyboards[0], bits); }
int _TKKBGetKB(void) { return KeyWord(&keyboards[0]); }
int _TKKBGetLED(void) { return keyboards[0].lamps; }

#ifdef KEYPANELSIM_FULL
static int camera_looks = 0; /* Looks since it was switched on. */

int _TKKB2GetStat(void) { return KeyboardStatus(&keyboards[1]); }
void _TKKB2PutLedCmd(int bits) { PutLamps(&keyboards[1], bits); }
int _TKKB2GetKB(void) { return KeyWord(&keyboards[1]); }
int _TKKB2GetLED(void) { return keyboards[1].lamps; }

int _TNN3GetStat(void) {
    ReadFaults();
    const int status = camera_status;
    if (camera_status == kCameraReady && camera_lost && ++camera_looks > 1) camera_status = kCameraOff;
    return status;
}
int _TNN3GetError(void) { return camera_error; }
void _TNN3PutCmd(int order) {
    ReadFaults();
    Log("camera cmd %d", NULL, order);
    camera_command = order;
    if (order == 1) {
        camera_looks = 0;
        camera_status = camera_error ? kCameraFailed : kCameraReady;
    }
    if (order == 2) camera_status = kCameraOff;
}
int _TNN3GetFOVPT(char* text) {
    if (camera_status == kCameraOff) return 0;
    if (garbled_fov)
        strcpy(text, "no view");
    else
        sprintf(text, "%f %f %f", 30.0, camera_pan, 0.0);
    return 1;
}
void _TNN3PutTP(const char* target) {
    snprintf(camera_target, sizeof camera_target, "%s", target);
    Log("camera target %s", target, 0);
}
void _TNN3PutCurOBJ(const char* name, const char* description) {
    snprintf(camera_object, sizeof camera_object, "%s|%s", name, description);
    Log("camera object %s", camera_object, 0);
}
void _TNN3SetResetPan(int reset) {
    camera_pan_reset = reset;
    Log("camera pan reset %d", NULL, reset);
}
#endif

static int view_limit[5];
void _TPutLimit(int south, int north, int west, int east, int scale) {
    const int limit[5] = {south, north, west, east, scale};
    memcpy(view_limit, limit, sizeof view_limit);
}
static int cursor[2];
void _TPut_Cursor(int longitude, int latitude) {
    cursor[0] = longitude;
    cursor[1] = latitude;
}
static int mark_longitude = 0;
static int mark_latitude = 0;
void _TGetMark(int* longitude, int* latitude) {
    *longitude = mark_longitude;
    *latitude = mark_latitude;
}
void _TPutWPos(int first, int second) { window_position = first + second; }
int _TGetActive(void) { return window_position; }
/* NOLINTEND(bugprone-reserved-identifier) */

/* For the tests alone. */
void FakeCommand(int code) { command = code; }
/* South, north, west, east and range of the last _TPutLimit. */
const int* FakeLimit(void) { return view_limit; }
/* Longitude and latitude of the last _TPut_Cursor. */
const int* FakeCursor(void) { return cursor; }
const char* FakeLastString(void) { return last_string; }
void FakeKeyWord(unsigned word) { Push(&keyboards[0].keys, word); }
void FakeMark(int longitude, int latitude) {
    mark_longitude = longitude;
    mark_latitude = latitude;
}
/* Keyboard 1 or 2: the last lamps sent, -1 before any, and how many lamp commands came. */
int SimLamps(int keyboard) { return keyboards[keyboard == 2].lamps; }
int SimLampCommands(int keyboard) { return keyboards[keyboard == 2].lamp_commands; }
void SimHoldLamps(int keyboard, int held) { keyboards[keyboard == 2].held = held; }
void SimCameraPan(double degrees) { camera_pan = degrees; }
void SimCameraFault(int error) { camera_error = error; }
void SimCameraStatus(int status) { camera_status = status; }
const char* SimCameraTarget(void) { return camera_target; }
const char* SimCameraObject(void) { return camera_object; }
int SimCameraPanReset(void) { return camera_pan_reset; }
void SimCameraPanResetTo(int value) { camera_pan_reset = value; }
int SimCameraCommand(void) { return camera_command; }
