-- The attendance flow lists read the FAAs newest first, a packet at a
-- time: a descending index on the date lets the first rows come without
-- sorting the whole table.

CREATE DESCENDING INDEX IX_ATENDNOVO_DATA_DESC ON ATENDNOVO (DATA)^
