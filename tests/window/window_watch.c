/* Logs the top-level windows of an X server as the server itself sees them, one line an event:
 *   create WINDOW CLIENT X Y WIDTH HEIGHT OVERRIDE     configure WINDOW CLIENT X Y WIDTH HEIGHT
 *   map WINDOW CLIENT OVERRIDE    unmap WINDOW CLIENT    destroy WINDOW CLIENT
 * in decimal, as xdotool names windows. CLIENT is the connection that made the window (its resource id
 * base), so the windows of one program are told apart from the test's own tools. The server is watched
 * rather than a program's calls into Xlib: SDL loads libX11 itself, past any preloaded wrapper.
 * Prints "watching" once nothing can be missed, and ends when the server goes. */
#include <stdio.h>
#include <stdlib.h>
#include <xcb/xcb.h>

int main(void) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(NULL, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "cannot open display\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t clientOf = ~setup->resource_id_mask;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &events));
    if (error) {
        fprintf(stderr, "cannot watch the root window (error %d)\n", error->error_code);
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("watching\n");

    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(connection)) != NULL) {
        switch (event->response_type & 0x7F) {
            case XCB_CREATE_NOTIFY: {
                const xcb_create_notify_event_t* e = (const xcb_create_notify_event_t*)event;
                if (e->parent == root)
                    printf("create %u %u %d %d %u %u %u\n", e->window, e->window & clientOf, e->x, e->y,
                           e->width, e->height, e->override_redirect);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const xcb_configure_notify_event_t* e = (const xcb_configure_notify_event_t*)event;
                if (e->event == root)
                    printf("configure %u %u %d %d %u %u\n", e->window, e->window & clientOf, e->x, e->y,
                           e->width, e->height);
                break;
            }
            case XCB_MAP_NOTIFY: {
                const xcb_map_notify_event_t* e = (const xcb_map_notify_event_t*)event;
                if (e->event == root)
                    printf("map %u %u %u\n", e->window, e->window & clientOf, e->override_redirect);
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                const xcb_unmap_notify_event_t* e = (const xcb_unmap_notify_event_t*)event;
                if (e->event == root) printf("unmap %u %u\n", e->window, e->window & clientOf);
                break;
            }
            case XCB_DESTROY_NOTIFY: {
                const xcb_destroy_notify_event_t* e = (const xcb_destroy_notify_event_t*)event;
                if (e->event == root) printf("destroy %u %u\n", e->window, e->window & clientOf);
                break;
            }
            default:
                break;
        }
        free(event);
    }
    return 0;
}
