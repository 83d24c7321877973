-- The attendance flow lists of a user of one unit read that unit's FAAs
-- newest first, a packet at a time: a descending index on unit and date
-- gives them in order without walking the other units' FAAs (nor sorting
-- the unit's whole history when a stage has few FAAs left).

CREATE DESCENDING INDEX IX_ATENDNOVO_UNID_DATA_DESC ON ATENDNOVO (UNID, DATA)^
