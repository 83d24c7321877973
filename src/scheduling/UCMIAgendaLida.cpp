#include "UCMIAgendaLida.h"

#include "Db.h"
#include "UFuncaoGeral.h"

#include <QDate>
#include <QLineEdit>
#include <QTime>

bool LeAgendaCMI(DbConnection& conexao, const QString& codigo, QWidget* foco, QVariantList& linha)
{
    QVector<QVariantList> r;
    try {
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
    linha = r[0];
    return true;
}

void MostraAgendaCMI(const QVariantList& linha, QLineEdit* const (&campos)[10])
{
    for (int i = 0; i < 8; ++i) campos[i]->setText(linha[i + 1].toString());
    campos[8]->setText(TFuncaoGeral::FormataData(linha[9].toDate()));
    campos[9]->setText(linha[10].toTime().toString(QStringLiteral("hh:mm")));
}
