/*
 * Carries one appointment from the database to a block of read-only fields. MontaAgendaCMI creates
 * the fields in the caller's own pointers, LeAgendaCMI fetches the row, and MostraAgendaCMI copies
 * it across. The three are tied by position alone, so a change in the column order of the query
 * must be matched in the field order.
 */
#include "UCMIAgendaLida.h"

#include "Db.h"
#include "UCMICampos.h"
#include "UFuncaoGeral.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTime>

bool LeAgendaCMI(DbConnection& conexao, const QString& codigo, QWidget* foco, QVariantList& linha)
{
    QVector<QVariantList> r;
    try {
        // The left joins keep an appointment whose patient, doctor, speciality or unit record is
        // missing; just its name comes back null. Blank text converts to code 0.
        r = conexao.select(
            QString::fromUtf8(
                "select ag.cod, ag.pac_cod, pa.nome_pacientes, ag.med_cod, md.nome, ag.espec_cod, es.nome, ag.unid_cod, "
                " un.nfan, ag.data, ag.hora, ag.sit, ag.faa_cod, ag.dtrecep from cmiagenda ag "
                " left join pacientes pa on pa.codi_pacientes = ag.pac_cod left join funcionarios md on md.cod = ag.med_cod "
                " left join atividadesp es on es.cod = ag.espec_cod left join ups un on un.cod = ag.unid_cod where ag.cod = ?"),
            {codigo.toLongLong()});
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(QString::fromUtf8("Erro na Consulta a dados. Contate Suporte."));
        return false;
    }
    if (r.isEmpty()) {
        TFuncaoGeral::Mensagem(QString::fromUtf8("Agenda não localizada"), foco);
        return false;
    }
    // `linha` is written on success alone, so after a false answer the caller still holds its
    // earlier row.
    linha = r[0];
    return true;
}

void MostraAgendaCMI(const QVariantList& linha, QLineEdit* const (&campos)[10])
{
    // Column 0 is the appointment's own code, hence the shift by one: field 0 takes column 1, the
    // patient code, and field 7 takes column 8, the unit name.
    for (int i = 0; i < 8; ++i) campos[i]->setText(linha[i + 1].toString());
    campos[8]->setText(TFuncaoGeral::FormataData(linha[9].toDate()));
    // A null time gives an empty text.
    campos[9]->setText(linha[10].toTime().toString(QStringLiteral("hh:mm")));
}

QGridLayout* MontaAgendaCMI(QWidget* dono, QLineEdit*& codigo, QToolButton*& pesquisa, QLineEdit** const (&campos)[10])
{
    codigo = componente<QLineEdit>(dono, "dbedtCod");
    codigo->setMaximumWidth(100);
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo));
    pesquisa = botao<QToolButton>(dono, "spbtnCod", QStringLiteral("..."));
    // Clicking the button leaves the focus where it was.
    pesquisa->setFocusPolicy(Qt::NoFocus);
    static const char* const nomes[10] = {"edtCodPac",  "edtNomePac",  "edtCodMed",  "edtNomeMed", "edtCodEspec",
                                          "edtNomeEspec", "edtCodUnid", "edtNomeUnid", "edtData",   "edtHora"};
    static const int larguras[10] = {90, 0, 70, 0, 70, 0, 70, 0, 90, 60};
    // Must run before the rows below, which read the pointers filled here.
    for (int i = 0; i < 10; ++i) *campos[i] = CampoMostradoCMI(dono, nomes[i], larguras[i]);
    auto* g = new QGridLayout;
    const auto linha = [&](int l, const QString& titulo, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        g->addWidget(rotulo(titulo, *ws.begin(), dono), l, 0);
        g->addLayout(h, l, 1);
    };
    linha(0, QString::fromUtf8("Código:"), {codigo, pesquisa});
    linha(1, QString::fromUtf8("Paciente:"), {*campos[0], *campos[1]});
    linha(2, QString::fromUtf8("Médico:"), {*campos[2], *campos[3]});
    linha(3, QString::fromUtf8("Especial.:"), {*campos[4], *campos[5]});
    linha(4, QString::fromUtf8("Unidade:"), {*campos[6], *campos[7]});
    linha(5, QString::fromUtf8("Data:"), {*campos[8], new QLabel(QString::fromUtf8("Hora:"), dono), *campos[9]});
    // The grid has no parent yet; the caller has to place it in a layout of its own.
    return g;
}
