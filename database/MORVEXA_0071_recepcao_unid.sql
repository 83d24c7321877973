-- The reception's list and the FAA search read the recent FAAs of the
-- session's units: by unit, then date.

CREATE INDEX IX_ATENDNOVO_UNID_DATA ON ATENDNOVO (UNID, DATA)^
