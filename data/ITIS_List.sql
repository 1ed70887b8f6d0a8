-- ITIS_List.mdb: ITIS phrase codes (SAE J2540-2 categories) used when an entry's type is
-- ITIScodes with a value range: the codes inside the range become the enumeration of the
-- entry's XML Schema type.
--
-- Type is the phrase, Code its number, Use_Comment a short note on how the phrase is used.
-- The table is read in the order of Code.  Each category owns the 255 codes above its
-- base (category number times 256); the row at the base itself is a heading: its Type
-- starts with # and it is not offered as a phrase.

BEGIN;

CREATE TABLE "ITIS" (
    "Type" VARCHAR(255),
    "Code" INTEGER,
    "Use_Comment" VARCHAR(255)
);

-- Traffic conditions: codes 257 to 511
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Traffic conditions', 256, 'category 1, codes 257 to 511'),
    ('stopped-traffic', 257, 'event'),
    ('stop-and-go-traffic', 258, 'event'),
    ('slow-traffic', 259, 'event'),
    ('heavy-traffic', 260, 'event'),
    ('traffic-building', 261, 'event'),
    ('long-queues', 262, 'event'),
    ('traffic-congestion', 263, 'event'),
    ('traffic-lighter-than-normal', 264, 'event'),
    ('traffic-heavier-than-normal', 265, 'event'),
    ('traffic-much-heavier-than-normal', 266, 'event'),
    ('current-speed', 267, 'follow with a speed value and a unit phrase'),
    ('speed-limit', 268, 'follow with a speed value and a unit phrase'),
    ('travel-time', 269, 'follow with a time value and a unit phrase'),
    ('merging-traffic', 270, 'event'),
    ('contraflow', 271, 'event'),
    ('contraflow-canceled', 272, 'event'),
    ('queuing-traffic', 273, 'event'),
    ('traffic-easing', 274, 'event'),
    ('traffic-flowing-freely', 275, 'event'),
    ('traffic-returning-to-normal', 276, 'event'),
    ('normal-traffic', 277, 'clears earlier congestion reports');

-- Accidents and incidents: codes 513 to 767
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Accidents and incidents', 512, 'category 2, codes 513 to 767'),
    ('accident', 513, 'event'),
    ('serious-accident', 514, 'event'),
    ('injury-accident', 515, 'event'),
    ('minor-accident', 516, 'event'),
    ('multi-vehicle-accident', 517, 'event'),
    ('numerous-accidents', 518, 'event'),
    ('accident-involving-a-bicycle', 519, 'event'),
    ('accident-involving-a-bus', 520, 'event'),
    ('accident-involving-a-motorcycle', 521, 'event'),
    ('accident-involving-a-pedestrian', 522, 'event'),
    ('accident-involving-a-train', 523, 'event'),
    ('accident-involving-a-truck', 524, 'event'),
    ('accident-involving-a-semi-trailer', 525, 'event'),
    ('accident-involving-hazardous-materials', 526, 'pair with a hazardous material phrase when known'),
    ('earlier-accident', 527, 'event'),
    ('medical-emergency', 528, 'event'),
    ('secondary-accident', 529, 'event'),
    ('rescue-and-recovery-work-in-progress', 530, 'event'),
    ('accident-investigation-work', 531, 'event'),
    ('incident', 532, 'general; prefer a more specific phrase when one is known'),
    ('stalled-vehicle', 533, 'event'),
    ('abandoned-vehicle', 534, 'event'),
    ('disabled-vehicle', 535, 'event'),
    ('disabled-truck', 536, 'event'),
    ('disabled-semi-trailer', 537, 'event'),
    ('disabled-bus', 538, 'event'),
    ('disabled-train', 539, 'event'),
    ('vehicle-spun-out', 540, 'event'),
    ('vehicle-on-fire', 541, 'event'),
    ('vehicle-in-water', 542, 'event'),
    ('vehicles-slowing-to-look-at-accident', 543, 'event'),
    ('jackknifed-semi-trailer', 544, 'event'),
    ('jackknifed-trailer-home', 545, 'event'),
    ('jackknifed-trailer', 546, 'event'),
    ('spillage-occurring-from-moving-vehicle', 547, 'event'),
    ('acid-spill', 548, 'event'),
    ('chemical-spill', 549, 'event'),
    ('fuel-spill', 550, 'event'),
    ('hazardous-materials-spill', 551, 'event'),
    ('oil-spill', 552, 'event'),
    ('spilled-load', 553, 'event'),
    ('toxic-spill', 554, 'event'),
    ('overturned-vehicle', 555, 'event'),
    ('overturned-truck', 556, 'event'),
    ('overturned-semi-trailer', 557, 'event'),
    ('overturned-bus', 558, 'event'),
    ('derailed-train', 559, 'event'),
    ('stuck-vehicle', 560, 'event'),
    ('truck-stuck-under-bridge', 561, 'event'),
    ('bus-stuck-under-bridge', 562, 'event'),
    ('accident-cleared', 563, 'ends an earlier accident report'),
    ('incident-cleared', 564, 'ends an earlier incident report');

-- Closures: codes 769 to 1023
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Closures', 768, 'category 3, codes 769 to 1023'),
    ('closed-to-traffic', 769, 'event'),
    ('closed', 770, 'event'),
    ('closed-ahead', 771, 'event'),
    ('closed-intermittently', 772, 'event'),
    ('closed-for-repairs', 773, 'event'),
    ('closed-for-the-season', 774, 'event'),
    ('blocked', 775, 'event'),
    ('blocked-ahead', 776, 'event'),
    ('reduced-to-one-lane', 777, 'event'),
    ('reduced-to-two-lanes', 778, 'event'),
    ('reduced-to-three-lanes', 779, 'event'),
    ('lane-closures', 780, 'use with a lane phrase from the lanes category'),
    ('narrow-lanes', 781, 'event'),
    ('single-alternating-line-traffic', 782, 'event'),
    ('entry-ramp-closed', 783, 'event'),
    ('exit-ramp-closed', 784, 'event'),
    ('all-ramps-closed', 785, 'event'),
    ('bridge-closed', 786, 'event'),
    ('tunnel-closed', 787, 'event'),
    ('road-closed', 788, 'event'),
    ('closed-to-trucks', 789, 'event'),
    ('closed-to-high-profile-vehicles', 790, 'event'),
    ('closed-to-vehicles-with-trailers', 791, 'event'),
    ('closed-to-through-traffic', 792, 'event'),
    ('local-access-only', 793, 'event'),
    ('reopened', 794, 'ends an earlier closure report'),
    ('open-to-traffic', 795, 'event');

-- Roadwork: codes 1025 to 1279
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Roadwork', 1024, 'category 4, codes 1025 to 1279'),
    ('road-construction', 1025, 'event'),
    ('major-road-construction', 1026, 'event'),
    ('long-term-road-construction', 1027, 'event'),
    ('construction-work', 1028, 'event'),
    ('paving-operations', 1029, 'event'),
    ('road-reconstruction', 1030, 'event'),
    ('road-maintenance-operations', 1031, 'event'),
    ('road-marking-operations', 1032, 'event'),
    ('bridge-maintenance-operations', 1033, 'event'),
    ('bridge-construction', 1034, 'event'),
    ('bridge-demolition-work', 1035, 'event'),
    ('road-widening', 1036, 'event'),
    ('resurfacing-work', 1037, 'event'),
    ('utility-work', 1038, 'event'),
    ('gas-main-work', 1039, 'event'),
    ('water-main-work', 1040, 'event'),
    ('sewer-work', 1041, 'event'),
    ('electrical-work', 1042, 'event'),
    ('street-cleaning', 1043, 'event'),
    ('roadside-mowing', 1044, 'event'),
    ('tree-and-brush-trimming', 1045, 'event'),
    ('winter-maintenance', 1046, 'event'),
    ('de-icing-operations', 1047, 'event'),
    ('emergency-maintenance', 1048, 'event'),
    ('temporary-traffic-signals', 1049, 'event'),
    ('flagger-controlled-traffic', 1050, 'event'),
    ('pilot-car-in-use', 1051, 'event'),
    ('roadwork-clearance-in-progress', 1052, 'event'),
    ('roadwork-cleared', 1053, 'ends an earlier roadwork report');

-- Obstruction: codes 1281 to 1535
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Obstruction', 1280, 'category 5, codes 1281 to 1535'),
    ('obstruction-on-roadway', 1281, 'event'),
    ('object-on-roadway', 1282, 'event'),
    ('objects-falling-from-moving-vehicle', 1283, 'event'),
    ('debris-on-roadway', 1284, 'event'),
    ('storm-damage', 1285, 'event'),
    ('fallen-trees', 1286, 'event'),
    ('fallen-power-cables', 1287, 'event'),
    ('sewer-overflow', 1288, 'event'),
    ('gas-leak', 1289, 'event'),
    ('water-main-break', 1290, 'event'),
    ('flooding', 1291, 'event'),
    ('flash-flood', 1292, 'event'),
    ('mudslide', 1293, 'event'),
    ('rockslide', 1294, 'event'),
    ('avalanche', 1295, 'event'),
    ('sinkhole', 1296, 'event'),
    ('road-surface-collapse', 1297, 'event'),
    ('animal-on-roadway', 1298, 'event'),
    ('large-animal-on-roadway', 1299, 'event'),
    ('herd-of-animals-on-roadway', 1300, 'event'),
    ('people-on-roadway', 1301, 'event'),
    ('children-on-roadway', 1302, 'event'),
    ('cyclists-on-roadway', 1303, 'event'),
    ('vehicle-on-shoulder', 1304, 'event'),
    ('obstruction-cleared', 1305, 'ends an earlier obstruction report');

-- Delay status cancellation: codes 1537 to 1791
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Delay status cancellation', 1536, 'category 6, codes 1537 to 1791'),
    ('delays', 1537, 'status'),
    ('short-delays', 1538, 'status'),
    ('long-delays', 1539, 'status'),
    ('very-long-delays', 1540, 'status'),
    ('delays-of-uncertain-duration', 1541, 'status'),
    ('delayed-until-further-notice', 1542, 'status'),
    ('busy', 1543, 'status'),
    ('very-busy', 1544, 'status'),
    ('crowded', 1545, 'status'),
    ('overcrowded', 1546, 'status'),
    ('cancellations', 1547, 'status'),
    ('service-suspended', 1548, 'status'),
    ('service-resumed', 1549, 'status'),
    ('delays-cleared', 1550, 'ends an earlier delay report'),
    ('report-canceled', 1551, 'withdraws an earlier report in full');

-- Unusual driving: codes 1793 to 2047
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Unusual driving', 1792, 'category 7, codes 1793 to 2047'),
    ('vehicle-traveling-wrong-way', 1793, 'event'),
    ('reckless-driver', 1794, 'event'),
    ('prohibited-vehicle-on-roadway', 1795, 'event'),
    ('emergency-vehicles', 1796, 'event'),
    ('high-speed-emergency-vehicles', 1797, 'event'),
    ('high-speed-chase', 1798, 'event'),
    ('slow-vehicle', 1799, 'event'),
    ('wide-load', 1800, 'event'),
    ('oversize-load', 1801, 'event'),
    ('convoy', 1802, 'event'),
    ('military-convoy', 1803, 'event'),
    ('slow-farm-machinery', 1804, 'event');

-- Mobile situation: codes 2049 to 2303
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Mobile situation', 2048, 'category 8, codes 2049 to 2303'),
    ('slow-moving-maintenance-vehicle', 2049, 'event'),
    ('snowplows-operating', 2050, 'event'),
    ('street-sweeper', 2051, 'event'),
    ('mobile-work-zone', 2052, 'event'),
    ('escorted-vehicle', 2053, 'event'),
    ('funeral-procession', 2054, 'event'),
    ('vehicle-being-towed', 2055, 'event'),
    ('slow-moving-vehicle-ahead', 2056, 'event');

-- Disasters: codes 3073 to 3327
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Disasters', 3072, 'category 12, codes 3073 to 3327'),
    ('earthquake-damage', 3073, 'event'),
    ('tsunami', 3074, 'event'),
    ('hurricane', 3075, 'event'),
    ('tornado', 3076, 'event'),
    ('wildfire', 3077, 'event'),
    ('volcanic-eruption', 3078, 'event'),
    ('nuclear-incident', 3079, 'event'),
    ('chemical-release', 3080, 'event'),
    ('evacuation-in-progress', 3081, 'event'),
    ('shelter-in-place-advisory', 3082, 'event');

-- Disturbances: codes 3329 to 3583
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Disturbances', 3328, 'category 13, codes 3329 to 3583'),
    ('civil-emergency', 3329, 'event'),
    ('police-activity', 3330, 'event'),
    ('security-alert', 3331, 'event'),
    ('bomb-threat', 3332, 'event'),
    ('demonstration', 3333, 'event'),
    ('march', 3334, 'event'),
    ('riot', 3335, 'event'),
    ('terrorist-incident', 3336, 'event'),
    ('gunfire-in-area', 3337, 'event'),
    ('crowd-control-in-effect', 3338, 'event');

-- Sporting and entertainment events: codes 3841 to 4095
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Sporting and entertainment events', 3840, 'category 15, codes 3841 to 4095'),
    ('sports-event', 3841, 'event'),
    ('football-game', 3842, 'event'),
    ('baseball-game', 3843, 'event'),
    ('basketball-game', 3844, 'event'),
    ('hockey-game', 3845, 'event'),
    ('soccer-match', 3846, 'event'),
    ('motor-race', 3847, 'event'),
    ('marathon', 3848, 'event'),
    ('bicycle-race', 3849, 'event'),
    ('concert', 3850, 'event'),
    ('fair', 3851, 'event'),
    ('festival', 3852, 'event'),
    ('parade', 3853, 'event'),
    ('fireworks-display', 3854, 'event'),
    ('exhibition', 3855, 'event'),
    ('trade-show', 3856, 'event'),
    ('air-show', 3857, 'event'),
    ('event-traffic', 3858, 'traffic leaving or arriving at a planned event'),
    ('major-event', 3859, 'event');

-- Parking information: codes 4097 to 4351
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Parking information', 4096, 'category 16, codes 4097 to 4351'),
    ('parking-full', 4097, 'status'),
    ('parking-spaces-available', 4098, 'follow with a count'),
    ('few-parking-spaces-available', 4099, 'status'),
    ('no-parking-spaces-available', 4100, 'status'),
    ('parking-closed', 4101, 'status'),
    ('park-and-ride-full', 4102, 'status'),
    ('overflow-parking-open', 4103, 'status'),
    ('special-event-parking', 4104, 'status'),
    ('truck-parking-full', 4105, 'status'),
    ('truck-parking-available', 4106, 'status'),
    ('parking-restrictions-in-effect', 4107, 'status');

-- Weather conditions: codes 4865 to 5119
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Weather conditions', 4864, 'category 19, codes 4865 to 5119'),
    ('severe-weather', 4865, 'event'),
    ('winter-storm', 4866, 'event'),
    ('ice-storm', 4867, 'event'),
    ('blizzard', 4868, 'event'),
    ('snow', 4869, 'event'),
    ('heavy-snow', 4870, 'event'),
    ('light-snow', 4871, 'event'),
    ('snow-showers', 4872, 'event'),
    ('sleet', 4873, 'event'),
    ('freezing-rain', 4874, 'event'),
    ('freezing-drizzle', 4875, 'event'),
    ('hail', 4876, 'event'),
    ('rain', 4877, 'event'),
    ('heavy-rain', 4878, 'event'),
    ('light-rain', 4879, 'event'),
    ('showers', 4880, 'event'),
    ('thunderstorms', 4881, 'event'),
    ('severe-thunderstorms', 4882, 'event'),
    ('drizzle', 4883, 'event'),
    ('lightning', 4884, 'event'),
    ('weather-improving', 4885, 'event'),
    ('weather-cleared', 4886, 'ends an earlier weather report');

-- Winds: codes 5121 to 5375
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Winds', 5120, 'category 20, codes 5121 to 5375'),
    ('strong-winds', 5121, 'event'),
    ('damaging-winds', 5122, 'event'),
    ('gusty-winds', 5123, 'event'),
    ('crosswinds', 5124, 'event'),
    ('high-wind-warning', 5125, 'event'),
    ('wind-speed', 5126, 'follow with a speed value and a unit phrase');

-- Visibility and air quality: codes 5377 to 5631
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Visibility and air quality', 5376, 'category 21, codes 5377 to 5631'),
    ('fog', 5377, 'event'),
    ('dense-fog', 5378, 'event'),
    ('patchy-fog', 5379, 'event'),
    ('freezing-fog', 5380, 'event'),
    ('smoke', 5381, 'event'),
    ('dust-storm', 5382, 'event'),
    ('blowing-snow', 5383, 'event'),
    ('blowing-dust', 5384, 'event'),
    ('sun-glare', 5385, 'event'),
    ('reduced-visibility', 5386, 'event'),
    ('visibility-reduced-to-zero', 5387, 'event'),
    ('air-quality-alert', 5388, 'event'),
    ('haze', 5389, 'event');

-- Temperature: codes 5633 to 5887
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Temperature', 5632, 'category 22, codes 5633 to 5887'),
    ('extreme-heat', 5633, 'event'),
    ('extreme-cold', 5634, 'event'),
    ('freezing-temperatures', 5635, 'event'),
    ('temperature-falling-rapidly', 5636, 'event'),
    ('wind-chill', 5637, 'follow with a temperature value and a unit phrase'),
    ('heat-index', 5638, 'follow with a temperature value and a unit phrase');

-- Pavement conditions: codes 5889 to 6143
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Pavement conditions', 5888, 'category 23, codes 5889 to 6143'),
    ('wet-pavement', 5889, 'event'),
    ('icy-patches', 5890, 'event'),
    ('black-ice', 5891, 'event'),
    ('ice', 5892, 'event'),
    ('snow-on-roadway', 5893, 'event'),
    ('packed-snow', 5894, 'event'),
    ('slush', 5895, 'event'),
    ('standing-water', 5896, 'event'),
    ('slippery-road', 5897, 'event'),
    ('loose-gravel', 5898, 'event'),
    ('oil-on-roadway', 5899, 'event'),
    ('mud-on-roadway', 5900, 'event'),
    ('rough-road', 5901, 'event'),
    ('potholes', 5902, 'event'),
    ('dry-pavement', 5903, 'event'),
    ('treated-pavement', 5904, 'event');

-- Winter driving restrictions: codes 6145 to 6399
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Winter driving restrictions', 6144, 'category 24, codes 6145 to 6399'),
    ('chains-required', 6145, 'advice'),
    ('snow-tires-required', 6146, 'advice'),
    ('four-wheel-drive-required', 6147, 'advice'),
    ('chains-or-snow-tires-required', 6148, 'advice'),
    ('winter-driving-conditions', 6149, 'advice'),
    ('travel-not-advised', 6150, 'advice'),
    ('no-unnecessary-travel', 6151, 'advice');

-- Device status: codes 6913 to 7167
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Device status', 6912, 'category 27, codes 6913 to 7167'),
    ('traffic-signal-not-working', 6913, 'status'),
    ('traffic-signal-flashing', 6914, 'status'),
    ('traffic-signal-timing-changed', 6915, 'status'),
    ('railroad-crossing-signal-failure', 6916, 'status'),
    ('sign-not-working', 6917, 'status'),
    ('message-sign-not-working', 6918, 'status'),
    ('camera-not-working', 6919, 'status'),
    ('detector-failure', 6920, 'status'),
    ('power-failure', 6921, 'status'),
    ('lighting-failure', 6922, 'status'),
    ('tunnel-ventilation-failure', 6923, 'status');

-- Warning advice: codes 7169 to 7423
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Warning advice', 7168, 'category 28, codes 7169 to 7423'),
    ('drive-carefully', 7169, 'advice'),
    ('drive-with-extreme-caution', 7170, 'advice'),
    ('reduce-speed', 7171, 'advice'),
    ('slow-down', 7172, 'advice'),
    ('be-prepared-to-stop', 7173, 'advice'),
    ('allow-extra-time', 7174, 'advice'),
    ('expect-delays', 7175, 'advice'),
    ('use-caution', 7176, 'advice'),
    ('watch-for-workers', 7177, 'advice'),
    ('watch-for-animals', 7178, 'advice'),
    ('watch-for-pedestrians', 7179, 'advice'),
    ('do-not-pass', 7180, 'advice');

-- Instructions: codes 7425 to 7679
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Instructions', 7424, 'category 29, codes 7425 to 7679'),
    ('use-alternate-route', 7425, 'advice'),
    ('follow-detour', 7426, 'advice'),
    ('detour-in-operation', 7427, 'advice'),
    ('keep-left', 7428, 'advice'),
    ('keep-right', 7429, 'advice'),
    ('merge-left', 7430, 'advice'),
    ('merge-right', 7431, 'advice'),
    ('use-shoulder', 7432, 'advice'),
    ('stay-in-lane', 7433, 'advice'),
    ('turn-on-headlights', 7434, 'advice'),
    ('tune-radio-for-information', 7435, 'advice'),
    ('obey-flagger', 7436, 'advice'),
    ('pull-over-for-emergency-vehicles', 7437, 'advice'),
    ('move-over', 7438, 'advice'),
    ('exit-now', 7439, 'advice');

-- Generic locations: codes 7937 to 8191
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Generic locations', 7936, 'category 31, codes 7937 to 8191'),
    ('on-bridges', 7937, 'location'),
    ('in-tunnels', 7938, 'location'),
    ('entering-or-leaving-tunnels', 7939, 'location'),
    ('on-ramps', 7940, 'location'),
    ('in-road-construction-area', 7941, 'location'),
    ('around-a-curve', 7942, 'location'),
    ('on-tracks', 7943, 'location'),
    ('in-street', 7944, 'location'),
    ('on-shoulder', 7945, 'location'),
    ('on-minor-roads', 7946, 'location'),
    ('in-the-opposing-lanes', 7947, 'location'),
    ('adjacent-to-roadway', 7948, 'location'),
    ('at-intersection', 7949, 'location'),
    ('in-the-median', 7950, 'location'),
    ('on-the-roadway', 7951, 'location'),
    ('approaching', 7952, 'location'),
    ('entering-at', 7953, 'location'),
    ('exiting-at', 7954, 'location'),
    ('in-low-lying-areas', 7955, 'location'),
    ('in-the-downtown-area', 7956, 'location'),
    ('on-hill-top', 7957, 'location'),
    ('mountain-pass', 7958, 'location'),
    ('at-rest-area', 7959, 'location'),
    ('at-weigh-station', 7960, 'location'),
    ('at-toll-plaza', 7961, 'location'),
    ('at-bus-stop', 7962, 'location'),
    ('at-park-and-ride-lot', 7963, 'location');

-- Lanes and roadway: codes 8449 to 8703
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Lanes and roadway', 8448, 'category 33, codes 8449 to 8703'),
    ('right-lane', 8449, 'qualifier'),
    ('left-lane', 8450, 'qualifier'),
    ('center-lane', 8451, 'qualifier'),
    ('middle-lane', 8452, 'qualifier'),
    ('right-turning-lane', 8453, 'qualifier'),
    ('left-turning-lane', 8454, 'qualifier'),
    ('hov-lane', 8455, 'qualifier'),
    ('bus-lane', 8456, 'qualifier'),
    ('truck-lane', 8457, 'qualifier'),
    ('passing-lane', 8458, 'qualifier'),
    ('climbing-lane', 8459, 'qualifier'),
    ('express-lanes', 8460, 'qualifier'),
    ('local-lanes', 8461, 'qualifier'),
    ('reversible-lanes', 8462, 'qualifier'),
    ('right-shoulder', 8463, 'qualifier'),
    ('left-shoulder', 8464, 'qualifier'),
    ('all-lanes', 8465, 'qualifier'),
    ('exit-lane', 8466, 'qualifier'),
    ('entrance-lane', 8467, 'qualifier');

-- Units of measure: codes 8705 to 8959
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Units of measure', 8704, 'category 34, codes 8705 to 8959'),
    ('miles', 8705, 'unit'),
    ('kilometers', 8706, 'unit'),
    ('feet', 8707, 'unit'),
    ('meters', 8708, 'unit'),
    ('minutes', 8709, 'unit'),
    ('hours', 8710, 'unit'),
    ('mph', 8711, 'unit'),
    ('km-per-hour', 8712, 'unit'),
    ('percent', 8713, 'unit'),
    ('tons', 8714, 'unit'),
    ('metric-tons', 8715, 'unit'),
    ('degrees-fahrenheit', 8716, '°F'),
    ('degrees-celsius', 8717, '°C'),
    ('inches', 8718, 'unit'),
    ('centimeters', 8719, 'unit');

-- Vehicle group affected: codes 9217 to 9471
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Vehicle group affected', 9216, 'category 36, codes 9217 to 9471'),
    ('all-vehicles', 9217, 'group'),
    ('bicycles', 9218, 'group'),
    ('motorcycles', 9219, 'group'),
    ('cars', 9220, 'group'),
    ('light-vehicles', 9221, 'group'),
    ('cars-with-trailers', 9222, 'group'),
    ('vehicles-with-trailers', 9223, 'group'),
    ('heavy-vehicles', 9224, 'group'),
    ('trucks', 9225, 'group'),
    ('buses', 9226, 'group'),
    ('school-buses', 9227, 'group'),
    ('vehicles-with-semi-trailers', 9228, 'group'),
    ('high-profile-vehicles', 9229, 'group'),
    ('wide-vehicles', 9230, 'group'),
    ('long-vehicles', 9231, 'group'),
    ('hazardous-loads', 9232, 'group'),
    ('oversize-loads', 9233, 'group'),
    ('maintenance-vehicles', 9234, 'group'),
    ('delivery-vehicles', 9235, 'group'),
    ('military-vehicles', 9236, 'group');

-- Travel group affected: codes 9473 to 9727
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Travel group affected', 9472, 'category 37, codes 9473 to 9727'),
    ('pedestrians', 9473, 'group'),
    ('cyclists', 9474, 'group'),
    ('commuters', 9475, 'group'),
    ('travelers', 9476, 'group'),
    ('tourists', 9477, 'group'),
    ('residents', 9478, 'group'),
    ('visitors', 9479, 'group'),
    ('transit-riders', 9480, 'group'),
    ('travelers-with-disabilities', 9481, 'group');

-- Responder group affected: codes 9729 to 9983
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Responder group affected', 9728, 'category 38, codes 9729 to 9983'),
    ('emergency-vehicle-units', 9729, 'responder'),
    ('federal-law-enforcement-units', 9730, 'responder'),
    ('state-police-units', 9731, 'responder'),
    ('county-police-units', 9732, 'responder'),
    ('local-police-units', 9733, 'responder'),
    ('ambulance-units', 9734, 'responder'),
    ('rescue-units', 9735, 'responder'),
    ('fire-units', 9736, 'responder'),
    ('hazmat-units', 9737, 'responder'),
    ('light-tow-units', 9738, 'responder'),
    ('heavy-tow-units', 9739, 'responder'),
    ('freeway-service-patrols', 9740, 'responder'),
    ('transportation-response-units', 9741, 'responder'),
    ('private-contractor-response-units', 9742, 'responder');

-- Incident response equipment: codes 9985 to 10239
INSERT INTO "ITIS" ("Type", "Code", "Use_Comment") VALUES
    ('# Incident response equipment', 9984, 'category 39, codes 9985 to 10239'),
    ('ground-fire-suppression', 9985, 'equipment'),
    ('heavy-ground-equipment', 9986, 'equipment'),
    ('aircraft', 9987, 'equipment'),
    ('marine-equipment', 9988, 'equipment'),
    ('support-equipment', 9989, 'equipment'),
    ('medical-rescue-unit', 9990, 'equipment'),
    ('other-equipment', 9991, 'equipment'),
    ('fire-engine', 9992, 'equipment'),
    ('ladder-truck', 9993, 'equipment'),
    ('tanker-pumper-combination', 9994, 'equipment'),
    ('brush-truck', 9995, 'equipment'),
    ('aircraft-rescue-firefighting', 9996, 'equipment'),
    ('bulldozer', 9997, 'equipment'),
    ('dump-truck', 9998, 'equipment'),
    ('crane', 9999, 'equipment'),
    ('medical-helicopter', 10000, 'equipment'),
    ('light-tow-truck', 10001, 'equipment'),
    ('heavy-tow-truck', 10002, 'equipment'),
    ('portable-message-sign', 10003, 'equipment'),
    ('arrow-board', 10004, 'equipment');

COMMIT;
