-- Transport waiting list: the list of a date is read by its date and state
-- (requests still waiting have CONFIRM below 2).

CREATE INDEX IX_SEMRESERVA_DATA ON SEMRESERVA (DATA, CONFIRM)^
