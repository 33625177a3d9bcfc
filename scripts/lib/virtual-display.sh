# Sourced by the scripts that run tests. The editor's tests open windows, and a plug-in window
# hosted in a test aborts with an X error unless a window manager runs, so the tests get a virtual
# display (Xvfb) with a window manager on it (openbox), started here and stopped by the caller.
#
#   start_virtual_display   starts both and exports DISPLAY, unless a calling script already did
#   stop_virtual_display    stops what start_virtual_display started (call it from an EXIT trap)
#
# The X server picks the first free display number itself, so runs side by side never collide, and
# a desktop the user is logged in to is never used for the tests' windows.

virtual_display_folder=
virtual_display_server=
virtual_display_manager=

start_virtual_display() {
    if [[ -n ${VETRA_VIRTUAL_DISPLAY:-} ]]; then
        export DISPLAY=$VETRA_VIRTUAL_DISPLAY
        return 0
    fi
    virtual_display_folder=$(mktemp -d)
    local folder=$virtual_display_folder number=
    mkfifo "$folder/number"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$folder/number" > "$folder/server.log" 2>&1 &
    virtual_display_server=$!
    # The server writes the number once it accepts connections; a server that fails closes the pipe.
    read -r number < "$folder/number" || true
    if [[ -z $number ]]; then
        echo "the virtual display did not start:" >&2
        cat "$folder/server.log" >&2
        return 1
    fi
    export DISPLAY=":$number" VETRA_VIRTUAL_DISPLAY=":$number"

    openbox --sm-disable --startup "touch $folder/manager-ready" > "$folder/manager.log" 2>&1 &
    virtual_display_manager=$!
    local tenths
    for tenths in $(seq 300); do
        [[ -e $folder/manager-ready ]] && break
        kill -0 "$virtual_display_manager" 2> /dev/null || break
        sleep 0.1
    done
    if [[ ! -e $folder/manager-ready ]]; then
        echo "the window manager did not start on display $DISPLAY:" >&2
        cat "$folder/manager.log" >&2
        return 1
    fi
    echo "virtual display $DISPLAY (Xvfb, openbox)"
}

stop_virtual_display() {
    local pid
    for pid in $virtual_display_manager $virtual_display_server; do
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    virtual_display_manager= virtual_display_server=
    [[ -z $virtual_display_folder ]] || rm -rf "$virtual_display_folder"
    virtual_display_folder=
}
