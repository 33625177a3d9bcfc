-- Run by scripts/ardour-check.sh through ardour7-lua, once per track and step. Builds a session on
-- Ardour's "None (Dummy)" backend, whose inputs carry a test signal, with one track of the given
-- width and strict I/O setting and Vetra inserted on it, then either plays the signal through it
-- (recorded from the track's outputs by a second track) or renders the session (the track alone
-- reaches the master bus). It prints "STEP" before each step, so that a step that hangs can be
-- named, and a closing "RESULT" line on what came out of the track.

local mode = os.getenv ("VETRA_ARDOUR_MODE")            -- "play" or "render"
local channels = tonumber (os.getenv ("VETRA_ARDOUR_CHANNELS"))
local strict = os.getenv ("VETRA_ARDOUR_STRICT") == "1"
local folder = os.getenv ("VETRA_ARDOUR_FOLDER")        -- a new folder for the session and files
local preset = os.getenv ("VETRA_ARDOUR_EXPORT_PRESET") -- the export preset's id (32-bit float WAV)
local rate = 48000
local seconds = 3
local silentBelow = 1.0e-4 -- -80 dBFS

local function step (what)
	print ("STEP " .. what)
	io.stdout:flush ()
end

local function finish (verdict, text)
	print ("RESULT " .. verdict .. ": " .. text)
	io.stdout:flush ()
end

-- Peak and count of non-finite samples, per channel.
local function newStats (n)
	local stats = {}
	for c = 1, n do stats[c] = { peak = 0, nonFinite = 0, samples = 0 } end
	return stats
end

local function take (s, v)
	s.samples = s.samples + 1
	if v ~= v or v == math.huge or v == -math.huge then
		s.nonFinite = s.nonFinite + 1
	elseif math.abs (v) > s.peak then
		s.peak = math.abs (v)
	end
end

local function describe (stats)
	local names = { "left", "right" }
	local parts, verdict = {}, "ok"
	for c, s in ipairs (stats) do
		local level = s.peak > 0 and string.format ("%.1f dBFS", 20 * math.log (s.peak, 10)) or "silent"
		parts[#parts + 1] = string.format ("%s peak %s, %d non-finite of %d", names[c] or ("channel " .. c), level, s.nonFinite, s.samples)
		if s.nonFinite > 0 then
			verdict = "NON-FINITE"
		elseif (s.peak < silentBelow or s.samples == 0) and verdict == "ok" then
			verdict = "SILENT"
		end
	end
	return verdict, table.concat (parts, "; ")
end

-- The recorded region of a track, read through Ardour itself.
local function recordedStats (track)
	local buffer = ARDOUR.DSP.DspShm (8192)
	for region in track:playlist ():region_list ():iter () do
		local readable = region:to_audioregion ():to_readable ()
		local stats = newStats (readable:n_channels ())
		for c = 0, readable:n_channels () - 1 do
			local position = 0
			repeat
				local n = readable:read (buffer:to_float (0), position, 8192, c)
				position = position + n
				local data = buffer:to_float (0):array ()
				for i = 1, n do take (stats[c + 1], data[i]) end
			until n < 8192
		end
		return stats
	end
	return newStats (2)
end

-- A 32-bit float WAV file as the export writes it: its chunks, its format and its samples.
local function wavStats (path)
	local file = assert (io.open (path, "rb"))
	local bytes = file:read ("a")
	file:close ()
	assert (bytes:sub (1, 4) == "RIFF" and bytes:sub (9, 12) == "WAVE", "not a WAV file")
	local position, width, format, bits = 13, nil, nil, nil
	while position + 8 <= #bytes do
		local id, size = bytes:sub (position, position + 3), string.unpack ("<I4", bytes, position + 4)
		local body = position + 8
		if id == "fmt " then
			format, width = string.unpack ("<I2I2", bytes, body)
			bits = string.unpack ("<I2", bytes, body + 14)
		elseif id == "data" then
			assert ((format == 3 or format == 0xFFFE) and bits == 32, "not 32-bit float samples")
			local stats = newStats (width)
			local last = math.min (body + size, #bytes + 1) - 4
			local c = 1
			for at = body, last, 4 do
				take (stats[c], (string.unpack ("<f", bytes, at)))
				c = c % width + 1
			end
			return stats
		end
		position = body + size + (size % 2)
	end
	error ("no samples in " .. path)
end

step ("start the Dummy backend")
ARDOUR.config ():set_hide_dummy_backend (false)
local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
assert (backend and not backend:isnil (), "no Dummy backend")
backend:set_device_name ("Sine Wave")
backend:set_sample_rate (rate)
assert (AudioEngine:start (false) == 0, "the Dummy backend did not start")

step ("create the session")
assert (create_session (folder .. "/session", "check", rate), "no session")

step ("add the track and Vetra")
local name = channels == 1 and "mono" or "stereo"
local track = Session:new_audio_track (channels, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true, false):front ()
track:set_strict_io (strict)
track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
local plugin = ARDOUR.LuaAPI.new_plugin (Session, "Vetra", ARDOUR.PluginType.VST3, "")
assert (not plugin:isnil (), "Ardour does not know Vetra")
assert (track:add_processor_by_index (plugin, 0, nil, true) == 0, "Vetra not inserted")
local insert = plugin:to_plugininsert ()
local wiring = string.format ("track in %d; Vetra's insert in %d, out %d", track:n_inputs ():n_audio (),
                              insert:input_streams ():n_audio (), insert:output_streams ():n_audio ())

local stats
if mode == "play" then
	step ("add a track recording the track's outputs")
	local recorder = Session:new_audio_track (2, 2, nil, 1, "recorder", ARDOUR.PresentationInfo.max_order,
	                                         ARDOUR.TrackMode.Normal, false, false):front ()
	recorder:input ():disconnect_all (nil)
	recorder:output ():disconnect_all (nil)
	for c = 0, 1 do
		assert (recorder:input ():audio (c):connect (track:output ():audio (c):name ()) == 0, "outputs not connected")
	end
	recorder:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)

	step ("play and record " .. seconds .. " s")
	Session:maybe_enable_record (false)
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	sleep (seconds)
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	repeat sleep (0.1) until not Session:transport_rolling ()
	sleep (0.5) -- the recording is written out after the transport stops

	step ("read the recording")
	stats = recordedStats (recorder)
else
	step ("render " .. seconds .. " s")
	local exporter = Session:simple_export ()
	assert (exporter:set_preset (preset), "the export preset is not there")
	exporter:set_folder (folder)
	exporter:set_range (0, seconds * rate)
	assert (exporter:check_outputs (), "nothing to export")
	assert (exporter:run_export (), "the export failed")

	step ("read the rendered file")
	local path
	for _, candidate in ipairs ({ "export.wav", "check.wav" }) do
		local file = io.open (folder .. "/" .. candidate, "rb")
		if file then file:close (); path = folder .. "/" .. candidate; break end
	end
	assert (path, "no rendered file in " .. folder)
	stats = wavStats (path)
end

local verdict, text = describe (stats)
finish (verdict, wiring .. "; " .. text)

step ("close the session")
Session:save_state ("")
close_session ()
