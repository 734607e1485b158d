// The stage select: a scrolling area map with one node per area, a slime cursor that walks the chain of
// nodes, the stage list of the chosen area, its confirm panel and the start of a run.
#pragma once

constexpr int kSelectNodeCapacity = 8;

class StageSelect_c {
public:
    // Loads the select's images and g_Font15, fills the help texts, builds the nodes and the cursor,
    // makes the progress records and reads the save file.
    StageSelect_c();

    // The keys of the current state and the start of a run; called only while the cursor rests.
    void HandleSelectInput();

    // Map point shown at the screen's top-left corner, recomputed every frame.
    int viewX = 0;
    int viewY = 0;
    // Camera offset now in force; glides from node to node with the cursor.
    double camOffsetX = 0.0;
    double camOffsetY = 0.0;
    int nodeCamX[kSelectNodeCapacity] = {};
    int nodeCamY[kSelectNodeCapacity] = {};
    // Where each area's stage list stands relative to its node.
    int listOffsetX[kSelectNodeCapacity] = {};
    int listOffsetY[kSelectNodeCapacity] = {};
    int state = 0;       // 0 map, 1 list, 2 confirm
    int panelPhase = 1;  // confirm panel: 1 opening (also while none is up), 0 open, 2 closing

private:
    void HandleMapKeys();
    void HandleListKeys();
    void HandleConfirmKeys();
    void OpenStageList();
    void BeginRun();
};

// Arrow keys of the node chain.
enum SelectNodeKey {
    kNodeKeyUp = 0,
    kNodeKeyDown = 1,
    kNodeKeyRight = 2,
    kNodeKeyLeft = 3,
    kNodeKeyNone = -1
};

struct SelectNode {
    int index = 0;  // node number, also its area
    int x = 0;      // map pixels of the centre
    int y = 0;
    int visible = 0;
    int forwardKey = kNodeKeyNone;  // moves the cursor to node index + 1
    int backKey = kNodeKeyNone;     // moves it to node index - 1
};

struct SelectCursor {
    int effectFrame = 0;       // glow frame 0..29
    double effectScale = 0.0;  // 0 or less hides the glow
    int animCounter = 0;
    double x = 975.0;  // map position
    double y = 419.0;
    int node = 0;        // node it rests on, or leaves while it moves
    int motion = 0;      // 0 resting, 1 to node + 1, 2 to node - 1
    int animFrame = 0;   // walking picture 0..3
    int moveFrames = 0;  // 0..100
    int row = 0;         // picture row: 0 rest and down, 1 up, 2 left, 3 right
};

extern StageSelect_c* g_StageSelect;
extern SelectNode* g_SelectNodes[kSelectNodeCapacity];
extern int g_SelectNodeCount;
extern SelectCursor* g_SelectCursor;

extern int g_SelectArea;     // the cursor's node: the area whose list opens and whose run starts
extern int g_ListCursor;     // highlighted list line: 0 the area line, k >= 1 stage line k
extern int g_ListFold;       // 0 still, 1 folding onto the highlighted line, 2 unfolding
extern int g_ListHighlight;  // 1 while the pulsing box lies over the highlighted line
extern int g_GoChoice;       // confirm panel: 1 go, 0 nogo
extern int g_ChoicePulse;
extern double g_ChoicePulseStep;
extern int g_ListPulse;
extern double g_ListPulseStep;

// Images of the select and its small font.
extern int g_SelectBackImage;
extern int g_SelectWindow1Image;
extern int g_SelectWindow2Image;
extern int g_SelectWindow4Image;
extern int g_SelectWindow3Image[3];
extern int g_StageSelectImage;
extern int g_SelectMenuImage;
extern int g_StageNumberImage[15];
extern int g_SelectEffectAnim[30];
extern int g_Font15;

// DirectInput scan code of a node key, 0 for none.
int SelectNodeScanCode(int nodeKey);

void UpdateStageSelect();
void DrawStageSelect();
// Scene 10 as go leaves it once the screen is black: the cursor resting on the area's node, line
// chosen, the main fade at black. The next select update starts the run of (area, line) itself, and
// the fade lightens over the first play frames. For runs started without walking the map; false,
// changing nothing, when (area, line) names no stage.
bool PlaceSelectAtGo(int area, int line);
void UpdateSelectCursor();
void DrawSelectCursor();
