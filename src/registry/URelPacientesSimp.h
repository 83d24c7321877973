// Layout of the simplified patient list: the chosen columns (landscape when
// they do not fit a portrait page), an optional grouping, zebra lines.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"

#include <QWidget>

class TFrmRelPacientesSimp : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelPacientesSimp(QWidget* parent = nullptr);

    TReport QrpPacientesSimp;
    TClientDataSet* sdsPacientesSimp;
    bool Zebrado = false;
    bool AvancaPagina = false;

    // Column choices in the order "Código", "Nome do Paciente", "Título
    // Eleitoral" (with zone and section), "CPF", "Município", "Bairro", "Rua", "Nº".
    struct TColunas {
        bool Codigo = true, Nome = true, Titulo = true, CPF = true, Municipio = true, Bairro = true, Rua = true, Numero = true;
    };
    // Group field (empty: none), the field its header prints, and the title.
    void Monta(const TColunas& colunas, const QString& campoGrupo, const QString& campoCabecalho, const QString& titulo);
    // The widths and gaps of the chosen columns (design units).
    static int LarguraTotal(const TColunas& colunas);
};
