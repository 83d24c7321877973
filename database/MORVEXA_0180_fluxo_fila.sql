-- The reception list of the attendance flow holds the FAAs that never
-- reached triage; where every patient is triaged it is short beside the
-- FAAs of the years before. An index on the triage start (its empty values
-- included) lets that list skip the triaged FAAs instead of reading them
-- all while it walks the dates.

CREATE INDEX IX_ATENDNOVO_TRIAGEM_INIC ON ATENDNOVO (TRIAGEM_INIC)^
