#pragma once
// Command, string and control ids of the path editor: its tools, view commands, zoom
// levels, status panes and messages. Commands are menu and tool ids, not window ids.
enum PathEditorCommand : int {
    ID_PATH_SELECT = 33018,
    ID_PATH_ADD_TANGENT = 33019,
    ID_PATH_ADD_CURVE = 33024,
    ID_PATH_DELETE = 33030,
    ID_PATH_ZOOM_200 = 33031,
    ID_PATH_ZOOM_150 = 33032,
    ID_PATH_ZOOM_100 = 33033,
    ID_PATH_ZOOM_75 = 33034,
    ID_PATH_ZOOM_50 = 33035,
    ID_PATH_UNDO = 33036,
    ID_PATH_ADD_CORNER = 33076,
    ID_PATH_CLOSE = 33077,
    ID_PATH_ZOOM_TOOL = 33078,
    ID_PATH_TYPE_CURVE = 33079,
    ID_PATH_TYPE_CORNER = 33080,
    ID_PATH_TYPE_TANGENT = 33081,
    ID_PATH_ZOOM_33 = 33085,
    ID_PATH_ZOOM_400 = 33086,
    ID_PATH_POINT_PROPERTIES = 33102,
    ID_PATH_SELECT_ALL = 33103,
};

// The range that holds every command above, for routing.
constexpr int kPathCommandFirst = 33018;
constexpr int kPathCommandLast = 33103;

enum PathEditorString : unsigned {
    IDS_PATH_ADD_FAILED = 3030,
    IDS_PATH_REMOVE_QUESTION = 3031,
    IDS_PATH_NAME_REQUIRED = 3032,
    IDS_PATH_NAME_IN_USE = 3033,
    IDS_PATH_POSITION_PANE = 59158,
    IDS_PATH_INSERT_PANE = 59161,
};
