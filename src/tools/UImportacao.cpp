#include "UImportacao.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UTrocaDados.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

REGISTRA_CLASSE(TfrmImportacao);

using namespace TrocaDados;

namespace {

// Item tables whose new rows move stock, with their movement (master) table.
struct TItemEstoque {
    const char* Item;
    const char* Mestre;
    const char* ChaveMestre;
    const char* ColunaMestre;   // the item's column holding the master key
    char Tipo;                  // 'S' exit, 'E' entry, 'A' adjustment, 'T' transfer
    const char* Produto;
    const char* Quantidade;
    const char* ColunaTabela;   // master column choosing ESTMED or ESTMAT
    const char* Almoxarifado;   // master column of the warehouse (the sender of a transfer)
};
const TItemEstoque ItensEstoque[] = {
    {"saidas2", "saidas", "cod", "codsai", 'S', "codpeca", "quant", "tipomat", "almo"},
    {"distrib2", "distrib", "cod", "coddistr", 'S', "codmed", "qtd", nullptr, "almo"},
    {"distribmat2", "distribmat", "cod", "coddistr", 'S', "codmat", "qtd", nullptr, "almo"},
    {"mvestoque2", "mvestoque", "cod", "codmv", 'A', "codpeca", "quant", "tipoest", "almo"},
    {"entradas2", "entradas", "codi_entrada", "codentr", 'E', "codpeca", "quant", "tipomat", "codi_almoxarifado"},
    {"impl2", "impl", "cod", "codimpl", 'E', "codpeca", "quant", "tipop", "almo"},
    {"transfer2", "transfer", "cod", "codtransfer", 'T', "item", "quant", "tipoitens", "remet"},
};

const TItemEstoque* itemEstoque(const QString& tabela)
{
    for (const TItemEstoque& i : ItensEstoque)
        if (tabela.compare(QLatin1String(i.Item), Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

struct TFalhaImportacao {
    QString Erro, Tabela, Campos, Valores;
};

QString textoDe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QStringLiteral("null");
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<binário ") + QString::number(v.toByteArray().size()) + QLatin1Char('>');
    return QLatin1Char('\'') + v.toString().left(200) + QLatin1Char('\'');
}

bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// One run: the file's packets applied in the transaction.
class TAplicacao {
public:
    TAplicacao(DbTransaction& tr, QTextStream& log, QTextStream& logSql, QLabel* rotulo)
        : m_tr(tr), m_log(log), m_logSql(logSql), m_rotulo(rotulo)
    {
        m_usuario = dmGeral ? dmGeral->CodigoUsuario.toInt() : 0;
    }

    QStringList Recusados;

    // Statements prepared once per text for the whole run.
    DbStatement& prepara(const QString& sql)
    {
        auto& s = m_preparados[sql];
        if (!s) s = std::make_unique<DbStatement>(m_tr, sql);
        return *s;
    }
    QVector<QVariantList> consulta(const QString& sql, const QVariantList& parametros)
    {
        DbStatement& s = prepara(sql);
        s.bindAll(parametros);
        s.open();
        QVector<QVariantList> r;
        while (s.fetch()) r << s.row();
        s.closeCursor();
        return r;
    }
    QVariant valor(const QString& sql, const QVariantList& parametros)
    {
        const auto r = consulta(sql, parametros);
        return r.isEmpty() ? QVariant() : r.front().value(0);
    }
    void executa(const QString& sql, const QVariantList& parametros)
    {
        DbStatement& s = prepara(sql);
        s.bindAll(parametros);
        s.execute();
    }

    void aplica(const QString& tabela, const QStringList& chaves, const TPacote& p);
    void unifica(const QString& linha);

private:
    QHash<QString, QString> colunas(const QString& tabela)
    {
        QHash<QString, QString> r;
        for (const QVariantList& l : m_tr.select(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                                "WHERE RDB$RELATION_NAME = ?"),
                                                 {tabela.toUpper()}))
            r.insert(l.value(0).toString(), l.value(0).toString());
        return r;
    }
    // Moves q of the item's product in its own direction (a negative q the
    // other way); false when a balance would fall below zero (nothing moved).
    bool movimenta(const TItemEstoque& it, const QVariant& chaveMestre, int produto, const QString& lote, const QDate& valid,
                   int q);
    bool tira(const QString& tabela, int almo, int produto, const QString& lote, const QDate& valid, int q)
    {
        if (q <= 0) return poe(tabela, almo, produto, lote, valid, -q);
        const QVariant qt = valor(QStringLiteral("SELECT QT FROM %1 WHERE ALMO = ? AND COD = ? AND LOTE = ? AND VALID = ?").arg(tabela),
                                  {almo, produto, lote, valid});
        if (!qt.isValid() || qt.toInt() - q < 0) return false;
        TFuncaoLocalEstoque::AplicaMovimentoSaldo(
            m_tr, TFuncaoLocalEstoque::SQLAtualizaSaldo(tabela, lote, QStringLiteral("S"), produto, q, m_usuario, almo, valid));
        return true;
    }
    bool poe(const QString& tabela, int almo, int produto, const QString& lote, const QDate& valid, int q)
    {
        if (q < 0) return tira(tabela, almo, produto, lote, valid, -q);
        if (q == 0) return true;
        TFuncaoLocalEstoque::AplicaMovimentoSaldo(
            m_tr, TFuncaoLocalEstoque::SQLAtualizaSaldo(tabela, lote, QStringLiteral("E"), produto, q, m_usuario, almo, valid));
        return true;
    }

    DbTransaction& m_tr;
    QTextStream& m_log;
    QTextStream& m_logSql;
    QLabel* m_rotulo;
    int m_usuario = 0;
    QHash<QString, QSet<QString>> m_inseridos;   // master table -> keys this run inserted
    std::map<QString, std::unique_ptr<DbStatement>> m_preparados;
};

bool TAplicacao::movimenta(const TItemEstoque& it, const QVariant& chaveMestre, int produto, const QString& lote,
                           const QDate& valid, int q)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QString::fromLatin1(it.Almoxarifado),
                                                                        QString::fromLatin1(it.Mestre),
                                                                        QString::fromLatin1(it.ChaveMestre));
    QStringList extras;
    if (it.ColunaTabela) extras << QString::fromLatin1(it.ColunaTabela);
    if (it.Tipo == 'T') extras << QStringLiteral("destin");
    if (it.Tipo == 'A') extras << QStringLiteral("tipoop");
    if (!extras.isEmpty()) sql.replace(QStringLiteral(" FROM "), QStringLiteral(", ") + extras.join(QStringLiteral(", ")) + QStringLiteral(" FROM "));
    const auto m = consulta(sql, {chaveMestre});
    if (m.isEmpty()) throw std::runtime_error(QStringLiteral("Movimento %1 de %2 não encontrado")
                                                  .arg(chaveMestre.toString(), QString::fromLatin1(it.Mestre))
                                                  .toStdString());
    const QVariantList& v = m.front();
    const int almo = v.value(0).toInt();
    QString tabela = QStringLiteral("ESTMED");
    if (it.ColunaTabela) {
        const QString t = v.value(1).toString().trimmed();
        const bool medicamento = t == QLatin1String("Medicamento") || t == QLatin1String("1");
        tabela = medicamento ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
    } else if (QLatin1String(it.Item) == QLatin1String("distribmat2")) {
        tabela = QStringLiteral("ESTMAT");
    }
    const int extra = it.ColunaTabela ? 2 : 1;
    switch (it.Tipo) {
    case 'S': return tira(tabela, almo, produto, lote, valid, q);
    case 'E': return poe(tabela, almo, produto, lote, valid, q);
    case 'A':   // TIPOOP 1 adds, 0 takes out as an exit does
        return v.value(extra).toInt() == 1 ? poe(tabela, almo, produto, lote, valid, q) : tira(tabela, almo, produto, lote, valid, q);
    case 'T': {
        if (!tira(tabela, almo, produto, lote, valid, q)) return false;
        return poe(tabela, v.value(extra).toInt(), produto, lote, valid, q);
    }
    default: return true;
    }
}

void TAplicacao::aplica(const QString& tabela, const QStringList& chaves, const TPacote& p)
{
    m_log << "tab =" << tabela << ", ch = " << chaves.join(QLatin1Char(';')) << "\n";
    const QHash<QString, QString> existentes = colunas(tabela);
    QStringList campos;
    for (const TCampoPacote& c : p.Campos) {
        if (!existentes.contains(c.Nome.toUpper()))
            throw std::runtime_error(QStringLiteral("A tabela %1 não tem a coluna %2").arg(tabela, c.Nome).toStdString());
        campos << c.Nome.toUpper();
    }
    auto indice = [&campos](const QString& nome) { return int(campos.indexOf(nome.toUpper())); };
    QVector<int> chave;
    for (const QString& k : chaves) {
        if (k.compare(QLatin1String("DTALT"), Qt::CaseInsensitive) == 0) continue;
        // A key column this version of the table lacks is not compared.
        const int i = indice(k);
        if (i >= 0) chave << i;
    }
    if (chave.isEmpty())
        throw std::runtime_error(QStringLiteral("Nenhuma coluna chave de %1 está no pacote").arg(tabela).toStdString());
    const int iDtalt = indice(QStringLiteral("DTALT"));
    const TItemEstoque* estoque = itemEstoque(tabela);
    QSet<QString> recusados;   // movements of this table left out
    QString movimentoAtual;
    for (int r = 0; r < p.Linhas.size(); ++r) {
        const QVariantList& linha = p.Linhas[r];
        if (r % 200 == 0 || r + 1 == p.Linhas.size()) {
            if (m_rotulo) m_rotulo->setText(QStringLiteral("Importado %1/%2").arg(r + 1).arg(tabela));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        QString onde;
        QVariantList valoresChave;
        for (int i : chave) {
            if (!onde.isEmpty()) onde += QStringLiteral(" AND ");
            if (vazio(linha.value(i))) onde += campos[i] + QStringLiteral(" IS NULL");
            else {
                onde += campos[i] + QStringLiteral(" = ?");
                valoresChave << linha.value(i);
            }
        }
        QString sqlLe = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(iDtalt >= 0 ? QStringLiteral("DTALT") : QStringLiteral("1"), tabela, onde);
        if (estoque) sqlLe.replace(QStringLiteral("SELECT %1 ").arg(iDtalt >= 0 ? QStringLiteral("DTALT") : QStringLiteral("1")),
                                   QStringLiteral("SELECT %1, %2 ").arg(iDtalt >= 0 ? QStringLiteral("DTALT") : QStringLiteral("1"),
                                                                        QString::fromLatin1(estoque->Quantidade)));
        const auto atual = consulta(sqlLe, valoresChave);
        const int iMestre = estoque ? indice(QString::fromLatin1(estoque->ColunaMestre)) : -1;
        const QString mestre = iMestre >= 0 ? linha.value(iMestre).toString() : QString();
        if (estoque && recusados.contains(mestre)) continue;
        auto movimentoDaLinha = [&](int q) {
            return movimenta(*estoque, linha.value(iMestre), linha.value(indice(QString::fromLatin1(estoque->Produto))).toInt(),
                             linha.value(indice(QStringLiteral("LOTE"))).toString(), linha.value(indice(QStringLiteral("VALID"))).toDate(),
                             q);
        };
        const int iQuant = estoque ? indice(QString::fromLatin1(estoque->Quantidade)) : -1;
        if (!atual.isEmpty()) {
            // Updated only when the file's row is the newer one.
            const QDateTime noArquivo = iDtalt >= 0 ? linha.value(iDtalt).toDateTime() : QDateTime();
            const QDateTime aqui = atual.front().value(0).toDateTime();
            if (!noArquivo.isValid() || (aqui.isValid() && noArquivo <= aqui)) continue;
            QStringList sets;
            QVariantList valores;
            for (int i = 0; i < campos.size(); ++i) {
                if (campos[i] == QLatin1String("DTALT") || campos[i] == QLatin1String("DTM") || vazio(linha.value(i))) continue;
                sets << campos[i] + QStringLiteral(" = ?");
                valores << linha.value(i);
            }
            if (sets.isEmpty()) continue;
            executa(QStringLiteral("SAVEPOINT SP_LINHA"), {});
            if (estoque && iQuant >= 0 && !vazio(linha.value(iQuant))) {
                const int diferenca = linha.value(iQuant).toInt() - atual.front().value(1).toInt();
                if (diferenca != 0 && !movimentoDaLinha(diferenca)) {
                    executa(QStringLiteral("ROLLBACK TO SAVEPOINT SP_LINHA"), {});
                    Recusados << tabela + QLatin1Char(' ') + mestre;
                    continue;
                }
            }
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela, sets.join(QStringLiteral(", ")), onde);
            QStringList txt;
            for (const QVariant& v : valores + valoresChave) txt << textoDe(v);
            m_logSql << "Altera ==> " << sql << " [" << txt.join(QStringLiteral(", ")) << "]\n";
            executa(sql, valores + valoresChave);
            continue;
        }
        QStringList cols, marcas, txt;
        QVariantList valores;
        for (int i = 0; i < campos.size(); ++i) {
            if (campos[i] == QLatin1String("DTALT") || campos[i] == QLatin1String("DTM")) continue;
            cols << campos[i];
            marcas << QStringLiteral("?");
            valores << (vazio(linha.value(i)) ? QVariant() : linha.value(i));
            txt << textoDe(valores.last());
        }
        if (estoque) {
            if (mestre != movimentoAtual) {
                // The items of one movement stand or fall together.
                movimentoAtual = mestre;
                executa(QStringLiteral("SAVEPOINT SP_MOVIMENTO"), {});
            }
            if (!movimentoDaLinha(iQuant >= 0 ? linha.value(iQuant).toInt() : 0)) {
                executa(QStringLiteral("ROLLBACK TO SAVEPOINT SP_MOVIMENTO"), {});
                recusados << mestre;
                Recusados << QString::fromLatin1(estoque->Mestre) + QLatin1Char(' ') + mestre;
                // Its header goes too when this import brought it; rows stored before stay.
                if (m_inseridos.value(QString::fromLatin1(estoque->Mestre)).contains(mestre)) {
                    m_tr.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                     .arg(QString::fromLatin1(estoque->Mestre), QString::fromLatin1(estoque->ChaveMestre)),
                                 {linha.value(iMestre)});
                }
                m_log << "Movimento recusado por falta de saldo: " << estoque->Mestre << " " << mestre << "\n";
                continue;
            }
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        m_logSql << sql << " [" << txt.join(QStringLiteral(", ")) << "]\n";
        try {
            executa(sql, valores);
        } catch (const std::exception& e) {
            throw TFalhaImportacao{QString::fromUtf8(e.what()), tabela, cols.join(QStringLiteral(", ")), txt.join(QStringLiteral(", "))};
        }
        for (const TItemEstoque& i : ItensEstoque)
            if (tabela.compare(QLatin1String(i.Mestre), Qt::CaseInsensitive) == 0) {
                const int k = indice(QString::fromLatin1(i.ChaveMestre));
                if (k >= 0) m_inseridos[QString::fromLatin1(i.Mestre)].insert(linha.value(k).toString());
            }
    }
}

// "&kept,removed,removed...": each removed patient merged into the kept one
// by the registry's merge, which moves every reference it knows.
void TAplicacao::unifica(const QString& linha)
{
    const QStringList codigos = linha.mid(1).split(QLatin1Char(','));
    bool ok = false;
    const qint64 manter = codigos.value(0).trimmed().toLongLong(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("Linha de unificação inválida: %1").arg(linha).toStdString());
    for (int i = 1; i < codigos.size(); ++i) {
        const qint64 eliminar = codigos[i].trimmed().toLongLong(&ok);
        if (!ok || eliminar == manter) continue;
        const bool existem = m_tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES IN (?, ?)"),
                                              {manter, eliminar})
                                 .toInt()
            == 2;
        if (!existem) continue;   // a removed code that no longer exists changes nothing
        m_logSql << "Unifica ==> " << manter << " <- " << eliminar << "\n";
        m_tr.execute(QStringLiteral("EXECUTE PROCEDURE PR_UNIFICA_PACIENTE(?, ?, ?)"), {manter, eliminar, m_usuario});
    }
}

QString arquivoLocal(const QString& nome) { return QDir(TConfigLocal::LogFolder()).filePath(nome); }

bool abreLog(QFile& f)
{
    QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

QString TfrmImportacao::ArquivoLogImportacao() { return arquivoLocal(QStringLiteral("logimp.txt")); }

TfrmImportacao::TfrmImportacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmImportacao"));
    setWindowTitle(QStringLiteral("Importação de dados"));
    Edit1 = componente<QLineEdit>(this, "Edit1");
    SpeedButton1 = botao<QToolButton>(this, "SpeedButton1", QStringLiteral("..."));
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Iniciar"));
    Button2 = botao<QPushButton>(this, "Button2", QStringLiteral("Fechar"));
    lblImportacao = componente<QLabel>(this, "lblImportacao");
    lblImportacao->setText(QStringLiteral("Importado 0/0"));
    ProgressBar1 = componente<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setValue(0);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Arquivo:"), Edit1, this));
    linha->addWidget(Edit1, 1);
    linha->addWidget(SpeedButton1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(linha);
    l->addWidget(lblImportacao);
    l->addWidget(ProgressBar1);
    l->addLayout(linhaDeBotoes({Button1, Button2}));
    resize(460, 160);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmImportacao::SpeedButton1Click()
{
    const QString arquivo = Dialogs::openFileName(QStringLiteral("Abrir"), QString(), QStringLiteral("Arquivo zip (*.zip)"));
    if (!arquivo.isEmpty()) Edit1->setText(arquivo);
}

void TfrmImportacao::Button1Click()
{
    MovimentosRecusados.clear();
    QFile resultado(arquivoLocal(QStringLiteral("ResultImport.txt")));
    if (abreLog(resultado)) resultado.close();
    const QString arquivo = Edit1->text().trimmed();
    if (arquivo.isEmpty() || !QFile::exists(arquivo)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Arquivo não encontrado"));
        return;
    }
    QString erro;
    const QByteArray chave = ChaveTroca(&erro);
    if (chave.isEmpty()) {
        TFuncaoGeral::Mensagem(erro);
        return;
    }
    QString nomeTexto;
    QByteArray bruto;
    if (!Desempacota(arquivo, chave, nomeTexto, bruto, &erro)) {
        TFuncaoGeral::Mensagem(QStringLiteral("O arquivo não pôde ser aberto: ") + erro);
        return;
    }
    // The lines are cut from the bytes, and the bytes freed, so the text
    // is not held twice over.
    QStringList linhas;
    for (qsizetype ini = 0; ini <= bruto.size();) {
        qsizetype fim = bruto.indexOf("\r\n", ini);
        if (fim < 0) fim = bruto.size();
        linhas << QString::fromUtf8(bruto.constData() + ini, fim - ini);
        ini = fim + 2;
    }
    bruto = QByteArray();
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    for (int i = 2; i < linhas.size(); ++i) linhas[i] = DecodificaLinha(linhas[i]);
    // Only the tables of the exchange list are written: any other header refuses the file.
    QSet<QString> permitidas;
    for (const TTabelaTroca& t : Tabelas()) permitidas << QString::fromLatin1(t.Tabela);
    auto tabelaDe = [](const QString& cabecalho) {
        const qsizetype de = cabecalho.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
        const qsizetype onde = cabecalho.indexOf(QLatin1String("where"), de, Qt::CaseInsensitive);
        return cabecalho.mid(de + 4, onde - de - 4).trimmed().toLower();
    };
    auto cabecalho = [](const QString& l) {
        return l.contains(QLatin1Char('#')) && l.contains(QLatin1String("select * from"), Qt::CaseInsensitive);
    };
    for (int i = 2; i < linhas.size(); ++i)
        if (cabecalho(linhas[i]) && !permitidas.contains(tabelaDe(linhas[i]))) {
            TFuncaoGeral::Mensagem(QStringLiteral("O arquivo traz a tabela ") + tabelaDe(linhas[i])
                                   + QStringLiteral(", que não é trocada entre instalações. Nada foi importado."));
            return;
        }
    Button1->setEnabled(false);
    ProgressBar1->setMinimum(1);
    ProgressBar1->setMaximum(int(linhas.size()) + 2);
    ProgressBar1->setValue(1);

    QFile logImp(ArquivoLogImportacao()), logSql(arquivoLocal(QStringLiteral("LogSQL.txt")));
    abreLog(logImp);
    abreLog(logSql);
    QTextStream log(&logImp), sqlLog(&logSql);
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    log << agora << "\n";
    sqlLog << agora << "\n";

    DbConnection& con = dmConexao->SQLConexao;
    auto tr = con.startTransaction();
    TAplicacao aplicacao(*tr, log, sqlLog, lblImportacao);
    QString tabela;
    QStringList chaves;
    QStringList partes;
    bool dentro = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (int i = 2; i < linhas.size(); ++i) {
            ProgressBar1->setValue(i + 1);
            const QString& l = linhas[i];
            if (dentro) {
                partes << l;
                if (l == QLatin1String("</DATAPACKET>")) {
                    dentro = false;
                    TPacote p;
                    if (!LePacote(Junta(partes), p, &erro)) throw TFalhaImportacao{erro, tabela, {}, {}};
                    aplicacao.aplica(tabela, chaves, p);
                }
            } else if (cabecalho(l)) {
                tabela = tabelaDe(l);
                chaves = l.mid(l.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            } else if (l.startsWith(QLatin1Char('&'))) {
                aplicacao.unifica(l);
            } else if (l == Declaracao()) {
                dentro = true;
                partes = QStringList{l};
            } else if (!l.isEmpty()) {
                throw TFalhaImportacao{QStringLiteral("Linha %1 do arquivo não reconhecida").arg(i + 1), tabela, {}, {}};
            }
        }
        tr->commit();
    } catch (...) {
        TFalhaImportacao f;
        try {
            throw;
        } catch (const TFalhaImportacao& x) {
            f = x;
        } catch (const std::exception& e) {
            f.Erro = QString::fromUtf8(e.what());
            f.Tabela = tabela;
        }
        tr->rollback();
        QApplication::restoreOverrideCursor();
        log << f.Erro << "\n" << "Tabela " << f.Tabela << "(" << f.Campos << ") valores (" << f.Valores << ")\n";
        log.flush();
        TFuncaoGeral::Mensagem(QStringLiteral("Houve uma falha na importação dos dados. Por favor envie o arquivo ")
                               + ArquivoLogImportacao() + QStringLiteral(" para o suporte.\r\n") + f.Erro + QStringLiteral("\r\n")
                               + f.Tabela + QStringLiteral("\r\n  Campos:  ") + f.Campos + QStringLiteral("\r\n  Valores:")
                               + f.Valores);
        return;
    }
    QApplication::restoreOverrideCursor();
    MovimentosRecusados = aplicacao.Recusados;
    QString mensagem = QStringLiteral("Importação efetuada com sucesso");
    if (!MovimentosRecusados.isEmpty())
        mensagem += QStringLiteral("\r\nMovimentos não importados por falta de saldo: ") + MovimentosRecusados.join(QStringLiteral(", "));
    TFuncaoGeral::Mensagem(mensagem);
}
